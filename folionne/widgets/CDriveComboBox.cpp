/*
 * Keeps one flat combo box looking like a tree: the drive roots, with the folders of a single path
 * inserted below the root that holds it. Fill adds the roots once and hands over to SelectPath,
 * which swaps the folder items whenever the path changes. m_nFirstFolder and m_nLastFolder mark
 * that block of folder rows, or are both -1 when there is none, and must match the list for the
 * next removal to hit the right rows.
 */
#include "CDriveComboBox.h"
#include "CPictureGlosses.h"

#include <QDir>
#include <QStyle>

CDriveComboBox::CDriveComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
}

void CDriveComboBox::addItemAt(int index, const QString& label, int indent, const QString& path, bool root)
{
    const QIcon icon = style()->standardIcon(root ? QStyle::SP_DriveHDIcon : QStyle::SP_DirIcon);
    // Three spaces per level are part of the visible text, so the plain label is kept apart under
    // LabelRole.
    insertItem(index, icon, QString(indent * 3, QLatin1Char(' ')) + label);
    setItemData(index, path, PathRole);
    setItemData(index, indent, IndentRole);
    setItemData(index, label, LabelRole);
}

bool CDriveComboBox::Fill(const QString& path)
{
    if (!m_bFilled) {
        m_bFilled = true;
        for (const QFileInfo& drive : QDir::drives())
            addItemAt(count(), QDir::toNativeSeparators(drive.absoluteFilePath()), 0, drive.absoluteFilePath(), true);
    }
    return SelectPath(path);
}

QString CDriveComboBox::labelFor(const QStringList& components, int n, const QString& path) const
{
    const QString component = components.at(n);
    const QString shared = QDir::cleanPath(m_strSharedFolder);
    if (!m_pGlosses || m_pGlosses->IsEmpty() || shared.isEmpty() || path.size() <= shared.size()
        || !path.startsWith(shared + QLatin1Char('/'), Qt::CaseInsensitive)
        || shared.toLower().contains(component.toLower()))
        return component;
    // The folder's path relative to the shared pictures folder, as the
    // gloss list writes folders. A folder the list does not know (one a
    // teacher made) shows its own name rather than an empty item.
    const QString relative = path.mid(shared.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\')).toUpper();
    bool found = false;
    const QString gloss = m_pGlosses->Find(relative, &found);
    return found ? gloss : component;
}

bool CDriveComboBox::SelectPath(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int drive = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, PathRole).toString();
        // Indent 0 picks out the roots among the rows. The longest matching root wins.
        if (Indent(i) == 0 && clean.startsWith(root, Qt::CaseInsensitive)
            && (drive < 0 || root.size() > itemData(drive, PathRole).toString().size()))
            drive = i;
    }
    if (drive < 0)
        return false;
    if (m_nFirstFolder >= 0) {
        // Removed from the bottom up, so the rows still to go keep their numbers.
        for (int i = m_nLastFolder; i >= m_nFirstFolder; --i)
            removeItem(i);
        // A root below the removed block moves up. With folders in rows 1 to 3 and the new root in
        // row 4, drive becomes 4 - 3 = 1.
        if (m_nFirstFolder < drive)
            drive -= m_nLastFolder - m_nFirstFolder + 1;
        m_nFirstFolder = m_nLastFolder = -1;
    }
    QString folder = itemData(drive, PathRole).toString();
    const QStringList components = clean.mid(folder.size()).split(QLatin1Char('/'));
    int n = 0;
    for (const QString& component : components) {
        // A path that is just the root splits into one empty part, so no folder is added and the
        // root itself is selected.
        if (component.isEmpty())
            break;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        folder += component;
        addItemAt(drive + n + 1, labelFor(components, n, folder), n + 1, folder, false);
        ++n;
    }
    if (n > 0) {
        m_nFirstFolder = drive + 1;
        m_nLastFolder = drive + n;
    }
    setCurrentIndex(drive + n);
    return true;
}

QString CDriveComboBox::GetSelectedPath() const
{
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), PathRole).toString();
}

void CDriveComboBox::hidePopup()
{
    QComboBox::hidePopup();
    const QString chosen = GetSelectedPath();
    if (chosen.isEmpty())
        return;
    // The path was copied out first, since this call removes and rebuilds the folder items. The
    // signal follows even if the same folder was chosen again.
    SelectPath(chosen);
    emit folderChosen(chosen);
}

#include "moc_CDriveComboBox.cpp"
