#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class SleevePictureCache;
class SleeveSlotButtons;
class SleeveView;

// "Sleeve Image": the record's sleeve pictures large, in a window the
// collector can size (at least 700 x 693), the picture filling it. Opens at
// the bounds it had last time ([SleeveEnlarge] of "SLX6.ini") and stores
// them when it closes.
class TSlvEnlargeF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 700;
    static constexpr int DefaultHeight = 693;
    // Pictures are read at most this large; the window scales them further.
    static constexpr int ReadSide = 1600;

    TSlvEnlargeF(SleevePictureCache &cache, const QString &folder, const QStringList &names, int slot,
                 QWidget *parent = nullptr);

    // Shows the window modally at the stored bounds and stores them after.
    static void view(SleevePictureCache &cache, const QString &folder, const QStringList &names, int slot,
                     QWidget *parent = nullptr);

    void showSlot(int slot);
    int currentSlot() const { return m_slot; }
    // Back to 700 x 693.
    void restoreDefaultSize();

    QLabel *heading() const { return m_heading; }
    SleeveView *picture() const { return m_picture; }
    SleeveSlotButtons *slotButtons() const { return m_slots; }
    QPushButton *defaultSizeButton() const { return m_defaultSize; }

    // Where the window's bounds are kept.
    static QString settingsFile();
    void loadBounds();
    void saveBounds() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SleevePictureCache &m_cache;
    QString m_folder;
    QStringList m_names;
    int m_slot = 1;
    QLabel *m_heading;
    SleeveView *m_picture;
    SleeveSlotButtons *m_slots;
    QPushButton *m_defaultSize;
};
