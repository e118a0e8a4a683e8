#pragma once
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "WCml.h"

class WDirectoryProvider;
class WDocumentCmlStore;
class WResourceCache;
class WStoreFixture;

// What the panels need of a running program: the shipped symbol pictures as
// the maker's pictures ("$(PelPics)/"), a resource cache over them, and the
// in-process symboliser over the shipped English database.
class WPanelsFixture
{
public:
    WPanelsFixture();
    ~WPanelsFixture();
    // False (with the reason) when the database or the pictures are missing.
    bool install(QString& why);

    WResourceCache* cache() const { return m_cache.get(); }
    QString picturesFolder() const;
    QString iconsFolder() const;
    // The concept-coded words of a text as the English database reads them
    // (each alternative list's preferred reading).
    QList<class WCmlCMap> words(const QString& text);

private:
    QTemporaryDir m_program;
    std::unique_ptr<WDirectoryProvider> m_directories;
    std::unique_ptr<WResourceCache> m_cache;
    std::unique_ptr<WStoreFixture> m_symboliser;
};
