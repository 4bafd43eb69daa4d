#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

// The small building blocks of the Artists and list windows' pages, each named as
// the tests and the tab order find it.
namespace ArtistFormParts {

inline QLineEdit *nameEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(60);
    edit->setMinimumWidth(300);
    return edit;
}

inline QPushButton *pushButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

inline QRadioButton *radio(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Two radio buttons in a titled group; returns the group box.
inline QGroupBox *optionGroup(const QString &title, const char *name, QRadioButton *first,
                              QRadioButton *second, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    first->setParent(group);
    second->setParent(group);
    auto *buttons = new QButtonGroup(group);
    buttons->addButton(first);
    buttons->addButton(second);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

// Clears both options of an exclusive pair.
inline void clearChoice(QRadioButton *a, QRadioButton *b)
{
    for (QRadioButton *r : {a, b}) {
        QButtonGroup *g = r->group();
        if (g)
            g->setExclusive(false);
        r->setChecked(false);
        if (g)
            g->setExclusive(true);
    }
}

// A menu entry named as the tests find it.
inline QAction *menuAction(QMenu *menu, const QString &text, const char *name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace ArtistFormParts
