#pragma once
#include <QFile>
#include <QObject>
#include <QStringList>

class WEnvironment;

// Reads one environment file into a new environment. The file is only
// named when the reader is made; loadData opens and reads it.
class WAbstractEnvironmentXmlReader : public QObject
{
    Q_OBJECT
public:
    explicit WAbstractEnvironmentXmlReader(const QString& fileName);
    ~WAbstractEnvironmentXmlReader() override;

    // The environment the file holds, or null with the reasons appended
    // to errors. The caller owns the environment. Errors may also name
    // problems the environment opened in spite of.
    virtual WEnvironment* loadData(QStringList& errors) = 0;

    QString fileName() const { return m_file.fileName(); }

protected:
    QFile m_file;
};
