#pragma once
#include <QDialog>

class QLineEdit;

// "Eliminar páginas": the first and last page to delete, digits only
// (the caller presets both).
class CDeletePagesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CDeletePagesDlg(QWidget* parent = nullptr);
    void SetPages(const QString& from, const QString& to);
    QString FromText() const;
    QString ToText() const;
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }

private:
    QLineEdit* m_from;
    QLineEdit* m_to;
};
