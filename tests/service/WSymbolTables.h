#pragma once
// Small SQL symbol tables for the SQL symboliser and the symbol-database
// generator: a language catalogue with a parent language, two language
// tables, the symbols and the symbol sets in use. Each row is there for a
// case the tests name.

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

#include "WCml.h"
#include "WPrivateMariaDb.h"
#include "WSqlDatabaseManager.h"

namespace service_test {

// Concept codes of the tables; their first digits name the word class the
// tagger must have found (10 determiner, 20 verb, 30 noun, 40 adjective).
namespace codes {
inline const QString dog = QStringLiteral("30000000000000001");
inline const QString cat = QStringLiteral("30000000000000002");
inline const QString runVerb = QStringLiteral("20000000000000003");
inline const QString runNoun = QStringLiteral("30000000000000004");
inline const QString the = QStringLiteral("10100000000000005");
inline const QString chase = QStringLiteral("20000000000000006");
inline const QString big = QStringLiteral("40000000000000007");
inline const QString apple = QStringLiteral("30000000000000008");
inline const QString ghost = QStringLiteral("30000000000000009");
inline const QString usDog = QStringLiteral("30000000000000010");
inline const QString color = QStringLiteral("40000000000000011");
inline const QString hidden = QStringLiteral("30000000000000012");
inline const QString mark = QStringLiteral("50000000000000013");
inline const QString ing = QStringLiteral("60000000000000014");
inline const QString twice = QStringLiteral("70000000000000015");
} // namespace codes

inline const QString kTablesUser = QStringLiteral("symtables");
inline const QString kTablesPassword = QStringLiteral("Quiet-Ledger-42");

inline bool seedSymbolTables(PrivateMariaDb& server)
{
    auto symbol = [](int symid, const QString& code, const QString& pelpavix, const QString& vov2 = QString()) {
        auto text = [](const QString& cell) {
            return cell.isNull() ? QStringLiteral("NULL") : QStringLiteral("'") + QString(cell).replace(QLatin1String("\\"), QLatin1String("\\\\")) + QStringLiteral("'");
        };
        return QStringLiteral("(%1, '%2', %3, %4)").arg(symid).arg(code, text(pelpavix), text(vov2));
    };
    const QStringList symbols{
        symbol(1, codes::dog, QStringLiteral("animals\\dog.emf;2;q\\small.emf"), QStringLiteral("vov2\\dog.emf")),
        symbol(2, codes::cat, QStringLiteral("animals/cat.emf")),
        symbol(3, codes::runVerb, QStringLiteral("actions\\run.emf")),
        symbol(4, codes::runNoun, QStringLiteral("sport\\a run.emf")),
        symbol(5, codes::the, QStringLiteral("grammar\\the.emf")),
        symbol(6, codes::chase, QStringLiteral("actions\\chase.emf")),
        symbol(7, codes::big, QStringLiteral("size\\big.emf")),
        symbol(8, codes::apple, QStringLiteral("food\\apple.emf")),
        // No Pelpavix picture, only a VOV2 one.
        symbol(9, codes::ghost, QString(), QStringLiteral("vov2\\ghost.emf")),
        symbol(10, codes::usDog, QStringLiteral("animals\\us dog.emf")),
        symbol(11, codes::color, QStringLiteral("colours\\color.emf")),
        symbol(12, codes::hidden, QStringLiteral("hidden\\puppy.emf")),
        // A first piece of two characters is a position, not a picture.
        symbol(13, codes::mark, QStringLiteral("5;q\\mark.emf")),
        symbol(14, codes::ing, QStringLiteral("grammar\\ing.emf")),
        // Two symbols of one concept: the later one is its symbol.
        symbol(15, codes::twice, QStringLiteral("first.emf")),
        symbol(16, codes::twice, QStringLiteral("second.emf")),
    };
    return server.exec(QStringList{
        QStringLiteral("DROP DATABASE IF EXISTS symtables"),
        QStringLiteral("CREATE DATABASE symtables CHARACTER SET utf8mb4"),
        QStringLiteral("USE symtables"),
        QStringLiteral("CREATE TABLE langs (lidx INT PRIMARY KEY, tablename VARCHAR(40), parent INT)"),
        // Australian names a parent that is not in the catalogue.
        QStringLiteral("INSERT INTO langs VALUES (1, 'en_uk', 0), (2, 'en_us', 1), (3, 'australian', 99)"),
        QStringLiteral("CREATE TABLE symbols (symid INT PRIMARY KEY, concept VARCHAR(40), pelpavix TEXT, "
                       "pelpavix_vi TEXT, vov TEXT, bliss TEXT, vov2 TEXT)"),
        QStringLiteral("INSERT INTO symbols (symid, concept, pelpavix, vov2) VALUES ") + symbols.join(QLatin1Char(',')),
        QStringLiteral("CREATE TABLE sets (id INT AUTO_INCREMENT PRIMARY KEY, set_col VARCHAR(20))"),
        QStringLiteral("INSERT INTO sets (set_col) VALUES ('pelpavix'), ('vov2')"),
        QStringLiteral("CREATE TABLE en_uk (id INT AUTO_INCREMENT PRIMARY KEY, word VARCHAR(80), symid INT, f12 INT, ext INT)"),
        QStringLiteral("INSERT INTO en_uk (word, symid, f12, ext) VALUES ('dog', 1, 0, 0), ('cat', 2, 0, 0), "
                       "('run', 3, 0, 0), ('run', 4, 1, 0), ('the', 5, 0, 0), ('chase', 6, 0, 0), ('big', 7, 0, 0), "
                       "('Apple', 8, 0, 0), ('ghost', 9, 0, 0), ('puppy', 12, 0, 0), ('mark', 13, 0, 0), "
                       "('ing', 14, 0, 1), ('twice', 15, 0, 0)"),
        // American English: its own dog, a word of its own, and a row left
        // out (its word begins with "zz") whose symbol the parent's "puppy" has.
        QStringLiteral("CREATE TABLE en_us (id INT AUTO_INCREMENT PRIMARY KEY, word VARCHAR(80), symid INT, f12 INT, ext INT)"),
        QStringLiteral("INSERT INTO en_us (word, symid, f12, ext) VALUES ('dog', 10, 0, 0), ('color', 11, 0, 0), "
                       "('zzhidden', 12, 0, 0)"),
        QStringLiteral("CREATE TABLE australian (id INT AUTO_INCREMENT PRIMARY KEY, word VARCHAR(80), symid INT, f12 INT, ext INT)"),
        // A language table the catalogue does not list.
        QStringLiteral("CREATE TABLE polish (id INT AUTO_INCREMENT PRIMARY KEY, word VARCHAR(80), symid INT, f12 INT, ext INT)"),
        QStringLiteral("CREATE USER IF NOT EXISTS 'symtables'@'localhost' IDENTIFIED BY '") + kTablesPassword + QStringLiteral("'"),
        QStringLiteral("GRANT SELECT ON symtables.* TO 'symtables'@'localhost'"),
    });
}

inline bool connectSymbolTables(PrivateMariaDb& server)
{
    return WSqlDatabaseManager::mgr().db_connect(server.socket(), kTablesUser, kTablesPassword, QStringLiteral("symtables"));
}

// A document as XML without its node identifiers, which differ from run
// to run.
inline QString cmlWithoutIds(const WCml& cml)
{
    QDomDocument document;
    cml.toXml(document);
    const QDomElement root = document.documentElement();
    static const QRegularExpression uuid(QStringLiteral("^\\{?[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\}?$"));
    QList<QDomElement> pending{root};
    while (!pending.isEmpty()) {
        QDomElement element = pending.takeLast();
        const QDomNamedNodeMap attributes = element.attributes();
        QStringList names;
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            if (uuid.match(attribute.value()).hasMatch())
                names.append(attribute.name());
        }
        for (const QString& name : names)
            element.removeAttribute(name);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.append(child);
    }
    return document.toString(1);
}

} // namespace service_test
