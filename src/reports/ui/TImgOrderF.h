#pragma once

#include "reports/SleeveSlots.h"

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class SleevePictureCache;

// "Reorder Sleeve Images": the record's four slots as a list ("No Image" for
// an empty one), the selected one previewed, moved with Move Up and Move
// Down. OK gives the names in their new order.
class TImgOrderF : public QDialog
{
    Q_OBJECT
public:
    TImgOrderF(SleevePictureCache &cache, const QString &folder, const QStringList &names, QWidget *parent = nullptr);

    static std::optional<QStringList> reorder(SleevePictureCache &cache, const QString &folder,
                                              const QStringList &names, QWidget *parent = nullptr);

    QStringList names() const { return m_order.names(); }
    QListWidget *list() const { return m_list; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }
    QLabel *preview() const { return m_preview; }

private:
    void fill(int selected);
    void showSelected();
    void move(bool up);

    SleevePictureCache &m_cache;
    QString m_folder;
    SleeveOrder m_order;
    QListWidget *m_list;
    QLabel *m_preview;
    QPushButton *m_up;
    QPushButton *m_down;
};
