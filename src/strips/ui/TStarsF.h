#pragma once

#include "strips/ui/PicturePicker.h"

// "Title Strip Star Images": a star picture of the "Stars" folder.
class TStarsF : public PicturePicker
{
    Q_OBJECT
public:
    explicit TStarsF(const PicturePickRequest &request, QWidget *parent = nullptr);
    static PicturePickResult pick(const PicturePickRequest &request, QWidget *parent = nullptr);
};
