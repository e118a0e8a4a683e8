#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include "WShippedSymbolisation.h"

// The test of a language family's fixed concept codes, shared by the
// families. A rule set recognises meanings by fixed codes; a code the
// language's shipped database never gives makes its rule dead or, where the
// rule keeps only that code, throws the word's symbol away.
//
// A family's test derives from this class, names the folder of its rule
// sources and the codes its databases lack, and gives the two tables as
// private slots:
//   everyNamedCodeIsAConceptOrListed_data  namedCodeColumns(); one row per
//       language, the tag's first word the language's name, and its rule
//       source file
//   rulesThatNowFire_data  ruleColumns(); a sentence, a word of it and a
//       check of WShippedSymbolisation
class WFixedCodesTest : public QObject
{
    Q_OBJECT

protected:
    // The folder of the rule sources under parlancore ("rules_romance").
    explicit WFixedCodesTest(const QString& ruleFolder);

    // Meanings the family's generated databases hold no concept for.
    virtual QList<WShippedSymbolisation::AbsentCode> absentCodes() const = 0;

    static void namedCodeColumns();
    static void ruleColumns();

private slots:
    void initTestCase();
    // Every code a rule set names is a concept of the language's shipped
    // database, or is listed absent for it.
    void everyNamedCodeIsAConceptOrListed();
    // Rules that never fired while the databases gave these meanings codes
    // of their own, on sentences written for the test.
    void rulesThatNowFire();

private:
    QString m_ruleFolder;
    WShippedSymbolisation m_shipped;
};
