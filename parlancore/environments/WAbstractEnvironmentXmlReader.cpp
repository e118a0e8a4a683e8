#include "WAbstractEnvironmentXmlReader.h"

WAbstractEnvironmentXmlReader::WAbstractEnvironmentXmlReader(const QString& fileName)
    : QObject(nullptr)
    , m_file(fileName)
{
}

WAbstractEnvironmentXmlReader::~WAbstractEnvironmentXmlReader()
{
    if (m_file.isOpen())
        m_file.close();
}

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractEnvironmentXmlReader.cpp"
