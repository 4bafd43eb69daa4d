#pragma once

#include <QDialog>

// "Artist Names Modifications": five bulk changes of the artist names,
// each behind a button with its explanation above it (ArtistNameTools).
// Stays open until Close.
class TArtistModsF : public QDialog
{
    Q_OBJECT
public:
    explicit TArtistModsF(QWidget *parent = nullptr);
};
