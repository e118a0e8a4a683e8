#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;
class QTextEdit;
class WAbstractStackable;

// Edits the name and notes of a grid or tray; it checks and stores nothing
// itself: the dialogs listen to its signals.
class WStackableIdentityWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString notes READ notes WRITE setNotes)
public:
    WStackableIdentityWidget();
    ~WStackableIdentityWidget() override;

    // Shows the stackable's values without announcing them.
    void setValuesFromStackable(WAbstractStackable* stackable);
    QString name() const;
    void setName(const QString& name);
    QString notes() const;
    void setNotes(const QString& notes);
    QLineEdit* nameEditor() const { return m_name; }
    QTextEdit* notesEditor() const { return m_notes; }

signals:
    void nameChanged(QString name);
    void notesChanged(QString notes);

protected slots:
    void slotNameChanged();
    void slotNotesChanged();

private:
    QLineEdit* m_name;
    QTextEdit* m_notes;
};
