#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Xelda {

// One dictionary entry found in a text: the headword spelling and its
// senses, nested as syntactic sense > semantic sense > sub-sense >
// translations (each a rich text).
class DictionaryEntry
{
public:
    using SubSense = QStringList;
    using SemanticSense = QList<SubSense>;
    using SyntacticSense = QList<SemanticSense>;

    QString headword;
    QList<SyntacticSense> syntacticSenses;
};

} // namespace Xelda
