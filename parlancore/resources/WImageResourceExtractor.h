#pragma once
#include <QObject>
#include <QString>

class WImageResourceDecoder;
class WResourceFileProperty;

// Writes the pictures listed in a decoder's table out of a package into a
// folder. Only entries whose keys are plain relative paths below the folder
// are written: an absolute key, a "..", a backslash or a drive is refused,
// and every offset and size is checked against the package file.
class WImageResourceExtractor : public QObject
{
    Q_OBJECT
public:
    explicit WImageResourceExtractor(QObject* parent = nullptr);
    ~WImageResourceExtractor() override;

    // Returns the number of entries handled (-1 for an empty package or
    // target name or an empty table); written counts the files written.
    int extract(const QString& packageFile, const QString& targetFolder, WImageResourceDecoder* decoder,
                int& written);

signals:
    void totalFilesFound(int total);
    void currentFileDumpIndex(int index);

private:
    bool doExtract(const QString& target, const QString& packageFile, const QString& key,
                   const WResourceFileProperty& entry);
};
