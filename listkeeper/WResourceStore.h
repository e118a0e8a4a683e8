#pragma once

#include "WCatResourceStore.h"

// A folder's pictures as the designer lists them: the catalogue's, kept
// apart by colour, and every other picture (the user's picture folders and
// the third-party folder), which has no colour variant and is listed with
// the black-and-white ones.
class WResourceStore : public WCatResourceStore
{
    Q_OBJECT
public:
    explicit WResourceStore(QObject* parent = nullptr);

    const QStringList& otherNames() const { return m_otherNames; }
    const QStringList& otherPaths() const { return m_otherPaths; }

public slots:
    void sortFiles() override;
    void addFile(const QString& path) override;
    void mergeFrom(WCatResourceStore* other) override;

private:
    QStringList m_otherNames;
    QStringList m_otherPaths;
    QMap<QString, QString> m_otherPathMap;
};
