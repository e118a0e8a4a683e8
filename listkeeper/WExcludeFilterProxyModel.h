#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

// The Removal Manager's folder tree over the file system model: only the
// wordlist folders, what lies inside them and the application-data folders
// that hold them are shown. The folders leading down to an
// application-data folder pass too, so that the tree can reach it; the tree
// is rooted below them and never shows them.
class WExcludeFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit WExcludeFilterProxyModel(QObject* parent = nullptr);

    // The wordlist folders and the application-data folders (any
    // separators; a folder that does not exist yet still counts).
    void setFolders(const QStringList& wordlistFolders, const QStringList& applicationDataFolders);
    QStringList wordlistFolders() const { return m_wordlists; }
    QStringList applicationDataFolders() const { return m_applicationData; }

    // Whether the tree shows the folder at this path.
    bool acceptsFolder(const QString& path) const;

    // A path as the tree compares it: "/" separators, symbolic links
    // resolved where the folder exists, one "/" at the end.
    static QString comparable(const QString& path);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList m_wordlists;
    QStringList m_applicationData;
};
