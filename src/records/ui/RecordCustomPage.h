#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class RecordEditors;
struct CustomFieldNames;

// The "Custom Fields" page of the record detail (PgCustom): the ten custom
// fields under the names the user gave them (a click on a name renames
// it) and the artist file names of both sides.
class RecordCustomPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordCustomPage(RecordEditors &editors, QWidget *parent = nullptr);

    // The labels' texts from the names.
    void showNames(const CustomFieldNames &names);

Q_SIGNALS:
    // The user renamed a field (settings().customFields holds the new name).
    void namesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForName(QLabel *label);

    RecordEditors &m_editors;
    QHash<QString, QLabel *> m_labels; // DtCustS1 ... by name
};
