#pragma once
#include <QComboBox>

class CPictureGlosses;

// The drive-and-folder list at the top of the picture browser: the file
// system's roots and, below the chosen one, an item per folder of the
// current path, indented by depth. Folders below the shared pictures
// folder show their glosses (their own names where the gloss list has
// none). Every item keeps the real path of its folder as its data, which is
// what the list gives back: a folder shown by its gloss is still read back
// as the folder it is.
class CDriveComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int IndentRole = Qt::UserRole + 1;
    static constexpr int LabelRole = Qt::UserRole + 2;

    explicit CDriveComboBox(QWidget* parent = nullptr);

    void SetGlosses(const CPictureGlosses* glosses) { m_pGlosses = glosses; }
    void SetSharedFolder(const QString& folder) { m_strSharedFolder = folder; }

    // Lists the roots on the first call, then selects the path.
    bool Fill(const QString& path);
    // Replaces the folder items by those of the path and selects its
    // deepest folder; false, with nothing changed, when no listed root
    // holds the path.
    bool SelectPath(const QString& path);
    // The real path of the selected item.
    QString GetSelectedPath() const;
    // What an item shows, without its indent.
    QString Label(int index) const { return itemData(index, LabelRole).toString(); }
    int Indent(int index) const { return itemData(index, IndentRole).toInt(); }

signals:
    // The person chose a folder from the list.
    void folderChosen(const QString& path);

protected:
    void hidePopup() override;

private:
    void addItemAt(int index, const QString& label, int indent, const QString& path, bool root);
    QString labelFor(const QStringList& components, int n, const QString& path) const;

    const CPictureGlosses* m_pGlosses = nullptr;
    QString m_strSharedFolder;
    bool m_bFilled = false;
    int m_nFirstFolder = -1;
    int m_nLastFolder = -1;
};
