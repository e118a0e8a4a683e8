#pragma once

#include <QString>
#include <QXmlReader>

#include <memory>

struct QtLibxmlReaderPrivate;

// A SAX2 reader (Qt's QXmlReader interface) driven by libxml2's parser, so
// that malformed pages can be read in libxml2's recovery mode and handed to
// ordinary Qt SAX handlers. One parse at a time; handlers are called on the
// calling thread from inside parse(). Feature settings hold for the next
// parse only.
class QtLibxmlReader : public QXmlReader
{
public:
    // Feature names: recovery from malformed input, and substitution of
    // external entities referenced from the content.
    static const QString& recoverFeature();
    static const QString& substituteEntitiesFeature();

    QtLibxmlReader();
    ~QtLibxmlReader() override;

    bool feature(const QString& name, bool* ok = nullptr) const override;
    void setFeature(const QString& name, bool value) override;
    bool hasFeature(const QString& name) const override;
    void* property(const QString& name, bool* ok = nullptr) const override;
    void setProperty(const QString& name, void* value) override;
    bool hasProperty(const QString& name) const override;
    void setEntityResolver(QXmlEntityResolver* handler) override;
    QXmlEntityResolver* entityResolver() const override;
    void setDTDHandler(QXmlDTDHandler* handler) override;
    QXmlDTDHandler* DTDHandler() const override;
    void setContentHandler(QXmlContentHandler* handler) override;
    QXmlContentHandler* contentHandler() const override;
    void setErrorHandler(QXmlErrorHandler* handler) override;
    QXmlErrorHandler* errorHandler() const override;
    void setLexicalHandler(QXmlLexicalHandler* handler) override;
    QXmlLexicalHandler* lexicalHandler() const override;
    void setDeclHandler(QXmlDeclHandler* handler) override;
    QXmlDeclHandler* declHandler() const override;
    bool parse(const QXmlInputSource& input) override;
    bool parse(const QXmlInputSource* input) override;

    // libxml2's read call-back: fills the buffer with UTF-16LE code units
    // taken from the source. Public so that its edge cases can be checked.
    static int readInput(QXmlInputSource* source, char* buffer, int length);

private:
    std::unique_ptr<QtLibxmlReaderPrivate> d;
};
