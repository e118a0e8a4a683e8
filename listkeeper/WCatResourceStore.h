#pragma once

#include "WAbstractResourceData.h"

#include <QMultiMap>
#include <QStringList>

// The picture files of one folder with all its sub-folders, as the designer
// lists them. The catalogue's black-and-white pictures ("/graphics/",
// "/qualifiers/") and their colour variants ("/graphics_co/",
// "/qualifiers_co/") are kept apart: only black-and-white ones are listed
// and searched, a colour variant is reached by swapping the folder name.
// Rows are positions in the black-and-white list, so a change (every add
// and sort sets the flag) makes earlier rows meaningless.
class WCatResourceStore : public WAbstractResourceData
{
    Q_OBJECT
public:
    explicit WCatResourceStore(QObject* parent = nullptr);

    static bool isBlackWhitePath(const QString& path);
    static bool isColourPath(const QString& path);
    // The text after the last "/"; empty without one.
    static QString fileNameOfPath(const QString& path);
    // Orders by file name, a path without "/" by its whole text.
    static bool compareFileNames(const QString& a, const QString& b);

    // Adds a path: classified, only catalogue paths go in (to their list);
    // unclassified, the path is listed in both lists.
    void insertFile(const QString& path, bool classify);
    // The path or file name at a row of the colour or black-and-white list;
    // empty out of range.
    QString filePath(int row, bool colour) const;
    QString fileName(int row, bool colour) const;
    const QStringList& blackWhiteNames() const { return m_bwNames; }
    const QStringList& colourNames() const { return m_coNames; }
    bool containsPath(const QString& path) const { return m_pathMap.contains(path); }
    // A number that changes with every change of the contents.
    quint64 revision() const { return m_revision; }

public slots:
    void setModified(bool modified) override { m_modified = modified; }
    bool isModified() const override { return m_modified; }
    virtual void sortFiles();
    virtual void addFile(const QString& path);
    // Adds every path of the other store that this one lacks.
    virtual void mergeFrom(WCatResourceStore* other);

protected:
    void changed();
    static void sortPaths(QStringList& paths, QStringList& names);
    QStringList pathMapKeys() const { return m_pathMap.uniqueKeys(); }

private:
    QStringList m_bwNames;
    QStringList m_coNames;
    QStringList m_bwPaths;
    QStringList m_coPaths;
    QMultiMap<QString, QString> m_pathMap;
    bool m_modified = false;
    quint64 m_revision = 0;
};
