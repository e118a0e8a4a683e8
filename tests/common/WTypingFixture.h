#pragma once
// Typing into a real document as a user does, key by key, with the real
// symboliser answering. For the test folders that build the store tests'
// symboliser fixture and the editor tests' stand-in managers.
#include "WEditorFixture.h"
#include "WStoreFixture.h"

#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QPointer>
#include <QString>
#include <memory>

// A base for test classes (after QObject): a text region of 3000 × 600
// with the cursor at its start, the stand-in managers whose undo stack runs
// each typing step, and the in-process symboliser over the shipped English
// database for the whole test class. A test class opens a document in
// init() and closes it in cleanup(); its tests use m_doc and m_services.
class WTypingFixture
{
protected:
    // The symboliser for every document of the test class; false (with the
    // reason) when the database or the kit is missing.
    bool installSymboliser(QString& why)
    {
        m_symboliser = std::make_unique<WStoreFixture>();
        return m_symboliser->install(why);
    }

    // A new empty document in place of the open one (the undo stack
    // cleared, the managers kept when there are some).
    void openDocument(QObject* parent = nullptr)
    {
        if (m_services)
            m_services->stack.clear();
        else
            m_services = std::make_unique<WEditorServices>();
        m_doc.reset();
        m_doc = std::make_unique<WSubdocument>(parent, nullptr, true);
        m_doc->setGeometry(0, 0, 3000, 600);
        m_doc->placeCursor(0, 0);
    }
    // The steps go before the document they edit, the document before the
    // managers.
    void closeDocument()
    {
        if (m_services)
            m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    // Until every paragraph sent for symbolisation has come back with its
    // symbols; false (with the words, as a warning) when it is still busy.
    static bool settle(const WSubdocument& doc)
    {
        if (settleSymbolisation(*doc.cmlStore()))
            return true;
        qWarning("symbolisation still busy; words %s", qPrintable(documentWords(doc)));
        return false;
    }
    bool settle() const { return settle(*m_doc); }

    // One key: "\r" is Return, "\x1b" Escape, "\x7f" Backspace, "\x0b"
    // F11; any other character is typed as itself.
    void typeKey(QChar c) const
    {
        if (c == QLatin1Char('\r'))
            m_doc->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        else if (c == QLatin1Char('\x1b'))
            m_doc->inputText(QString(), WSubdocument::KeyEscape);
        else if (c == QLatin1Char('\x7f'))
            m_doc->inputText(QString(), WSubdocument::KeyBackspace);
        else if (c == QLatin1Char('\x0b'))
            m_doc->inputText(QString(), WSubdocument::KeyF11);
        else
            m_doc->inputText(QString(c), c.unicode());
    }
    // The keys one by one, as typeKey() reads them.
    void type(const QString& keys) const
    {
        for (QChar c : keys)
            typeKey(c);
    }

    // The first picword (in document order) that shows the text, its
    // spaces trimmed; null for none.
    const WPicword* picwordShowing(const QString& text) const
    {
        for (const WParagraph* p : m_doc->listParagraphs())
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w && w->getAllText().trimmed() == text)
                    return w.data();
        return nullptr;
    }

    std::unique_ptr<WStoreFixture> m_symboliser;
    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
};
