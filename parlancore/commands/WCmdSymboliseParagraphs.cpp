/*
 * Asks the store to symbolise the listed paragraphs again at each redo. The region is kept by id
 * and looked up each time, so a region that cannot be found makes redo do nothing.
 */
#include "WCmdSymboliseParagraphs.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WDocumentCmlStore.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdSymboliseParagraphs::WCmdSymboliseParagraphs(WSubdocument* subdocument, const QList<int>& paragraphs,
                                                 QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_subdocument(masterIdOf(subdocument)), m_paragraphs(paragraphs)
{
    setCanMerge(false);
}

WCmdSymboliseParagraphs::~WCmdSymboliseParagraphs() = default;

void WCmdSymboliseParagraphs::redo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store)
        return;
    for (int p : std::as_const(m_paragraphs))
        if (p >= 0 && p < store->cml().body().elements().size())
            store->symboliseParagraph(store->rootIndex().getChild(p));
}

} // namespace nsCmdSubdocument
