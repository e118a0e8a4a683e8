/*
 * Carries a reason code and a history of entries along with the lines handed to the base class,
 * and renders them through the displayInfo override.
 */
#pragma once
#include "WException.h"

// Thrown when a document's trees or layers disagree so that going on could
// damage it.
class WUnstableDocumentException : public WException
{
public:
    enum Reason { InconsistentMergeTrees = 0, FormattingMismatch = 1 };

    WUnstableDocumentException(Reason reason, const QStringList& history = QStringList(),
                               const QStringList& lines = QStringList());
    // No default arguments here, so a caller with a plain integer must pass both lists.
    WUnstableDocumentException(int reason, const QStringList& history, const QStringList& lines);
    WUnstableDocumentException(const WUnstableDocumentException& other) = default;
    WUnstableDocumentException& operator=(const WUnstableDocumentException& other) = default;

    QString displayInfo() const override;
    const char* className() const override { return "WUnstableDocumentException"; }
    int reason() const { return m_reason; }
    const QStringList& history() const { return m_history; }

private:
    // An int rather than Reason, so numbers outside the enum survive unchanged.
    int m_reason;
    QStringList m_history;
};
