/*
 * Builds a window with a list and one accept button. The constructor leaves the list empty;
 * OnInitDialog fills it from the paths it is given, and Entries reads the rows back as they are
 * shown.
 */
#include "CWordlistsInMemoryDlg.h"
#include "CLocalPath.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CWordlistsInMemoryDlg::CWordlistsInMemoryDlg(QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget)
{
    setWindowTitle(QStringLiteral("Listas de palabras en memoria "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Las siguientes listas de palabras están en la memoria del programa")));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void CWordlistsInMemoryDlg::OnInitDialog(const QStringList& wordlistFiles, const QString& sharedWordlistFolder)
{
    if (wordlistFiles.isEmpty())
        return;
    m_list->clear();
    const QString folder = CLocalPath::toSlashes(sharedWordlistFolder);
    for (const QString& file : wordlistFiles) {
        QString name = CLocalPath::toSlashes(file);
        // The comparison ignores case, and the + 1 also drops the slash after the folder, so the
        // folder is expected without one at its end. With folder C:/Listas, the file
        // C:/Listas/Animales/Granja.txt becomes animales/granja.txt; a file elsewhere keeps its
        // whole path.
        if (!name.isEmpty() && !folder.isEmpty() && name.startsWith(folder, Qt::CaseInsensitive))
            name = name.mid(folder.size() + 1);
        m_list->addItem(name.toLower());
    }
}

QStringList CWordlistsInMemoryDlg::Entries() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

#include "moc_CWordlistsInMemoryDlg.cpp"
