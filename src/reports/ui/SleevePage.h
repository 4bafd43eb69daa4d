#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

class LinkLabel;
class QLabel;
class QPushButton;

// The "Sleeve Images" page of the Records window's record detail: the four
// slots as thumbnails, the current slot large under "Sleeve Image n" with
// its file name, and the slot commands, captioned with the current slot's
// number ("Select Sleeve Image 2", ...).
//
// The page only shows and reports: RecordSleeves fills it and runs the
// commands.
class SleevePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ThumbnailSide = 104;
    static constexpr int LargeSide = 300;

    explicit SleevePage(QWidget *parent = nullptr);

    // The four thumbnails, the current slot's picture and stored name
    // (missing: its file is not in the folder).
    void showSlots(const QList<QImage> &thumbnails, int current, const QImage &large, const QString &name,
                   bool missing);
    // One thumbnail, filled in later.
    void setThumbnail(int slot, const QImage &image);
    // Commands for no record at all, or for a record (Clear only while the
    // current slot holds a name).
    void setCommandsEnabled(bool hasRecord, bool canClear);

    QSize thumbnailBox() const { return {ThumbnailSide, ThumbnailSide}; }
    QSize largeBox() const { return {LargeSide, LargeSide}; }

    LinkLabel *thumbnail(int slot) const { return m_thumbs.value(slot - 1); }
    QLabel *largePicture() const;
    QLabel *heading() const { return m_heading; }
    QLabel *fileName() const { return m_name; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *pasteButton() const { return m_paste; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *largerButton() const { return m_larger; }
    QPushButton *reorderButton() const { return m_reorder; }

Q_SIGNALS:
    void slotClicked(int slot);
    void selectClicked();
    void pasteClicked();
    void clearClicked();
    void viewLargerClicked();
    void reorderClicked();
    // The page has come into view.
    void shown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<LinkLabel *> m_thumbs;
    LinkLabel *m_large;
    QLabel *m_heading;
    QLabel *m_name;
    QPushButton *m_select;
    QPushButton *m_paste;
    QPushButton *m_clear;
    QPushButton *m_larger;
    QPushButton *m_reorder;
};
