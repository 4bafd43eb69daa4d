#pragma once

#include <QDialog>

// The About window: program, version and maker, with links to the maker's
// web site and the help pages on the web. Escape or "Close" closes it.
class TAboutF : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutF(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
