#pragma once
#include <QDialog>

class QLineEdit;

// "Crear nuevo archivo": asks for the name of a new file. A name may not
// hold any of \ / : * ? < > | : typing one shows which characters to avoid
// and empties the field.
class CNewFileDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CNewFileDlg(QWidget* parent = nullptr);
    QString Name() const;
    QLineEdit* Edit() const { return m_edit; }
    static QString ForbiddenCharacters() { return QStringLiteral("\\/:*?<>|"); }

private:
    void onTextChanged(const QString& text);
    QLineEdit* m_edit;
};
