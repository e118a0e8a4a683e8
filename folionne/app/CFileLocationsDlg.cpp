/*
 * Shows folder paths in a column of read-only fields built from a list of labels. The constructor
 * makes the pairs of label and field and keeps the fields in m_fields; OnInitDialog must be called
 * afterwards to fill them, and Texts reads them back in the same order.
 */
#include "CFileLocationsDlg.h"
#include "CAppEnvironment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CFileLocationsDlg::CFileLocationsDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("File Locations"));
    auto* layout = new QVBoxLayout(this);
    const QStringList labels = {
        QStringLiteral("Documentos"),
        QStringLiteral("Datos compartidos: Incluyendo archivos de ejemplo, descargas, listas de palabras, plantillas, "
                       "imágenes compartidas, manual electrónico"),
        QStringLiteral("Imágenes de Pellix"),
        QStringLiteral("Símbolos"),
    };
    for (const QString& text : labels) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        auto* field = new QPlainTextEdit;
        field->setReadOnly(true);
        // Room for about three lines, so that a long path can wrap and still be seen.
        field->setFixedHeight(field->fontMetrics().lineSpacing() * 3);
        layout->addWidget(label);
        layout->addWidget(field);
        m_fields << field;
    }
    // The program's own English "OK", whatever language Qt's buttons speak.
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    resize(520, sizeHint().height());
}

void CFileLocationsDlg::OnInitDialog(const QString& documents)
{
    // One value for each label of the constructor, in the same order: the index alone pairs them.
    // All but the first come from the settings.
    const QStringList values = {
        documents,
        CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString()),
        CAppEnvironment::GetPath(QStringLiteral("Resources\\ResDir7"), QStringLiteral("path"), QString()),
        CAppEnvironment::GetPath(QStringLiteral("Resources\\ResDir2"), QStringLiteral("path"), QString()),
    };
    // value() gives an empty string past the end, so a label added without a value shows an empty
    // field.
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setPlainText(values.value(i));
}

QStringList CFileLocationsDlg::Texts() const
{
    QStringList out;
    for (const QPlainTextEdit* f : m_fields)
        out << f->toPlainText();
    return out;
}

#include "moc_CFileLocationsDlg.cpp"
