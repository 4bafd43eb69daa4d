#pragma once

#include <QStringList>
#include <QWidget>

class LinkLabel;
class QLabel;
class QPushButton;
class SleevePictureCache;
class SleeveSlotButtons;

// "Record Sleeve Viewer": a small window that stays on top of the others and
// shows the current record's sleeve pictures, slot 1 whenever the record
// changes, another slot through the slot buttons. It reports its other
// buttons; the Records window answers them.
class TSleeveF : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PictureWidth = 170;
    static constexpr int PictureHeight = 154;

    TSleeveF(SleevePictureCache &cache, QWidget *parent = nullptr);

    // The record's four names in the folder; shows slot 1.
    void showRecord(const QString &folder, const QStringList &names);
    // Shows a slot of the record last given.
    void showSlot(int slot);
    int currentSlot() const { return m_slot; }

    QLabel *heading() const { return m_heading; }
    LinkLabel *picture() const { return m_picture; }
    SleeveSlotButtons *slotButtons() const { return m_slots; }

Q_SIGNALS:
    void hideRequested();
    void detailPageRequested();
    void enlargeRequested(int slot);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    SleevePictureCache &m_cache;
    QString m_folder;
    QStringList m_names;
    int m_slot = 1;
    QLabel *m_heading;
    LinkLabel *m_picture;
    SleeveSlotButtons *m_slots;
};
