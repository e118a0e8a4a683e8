#include "WSymbolChooser.h"

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCursorManager.h"
#include "private/WPanelServices.h"
#include "WDocumentCmlStore.h"
#include "WServiceRegistry.h"
#include "WSymbolAlternativeCommand.h"
#include "WSymbolChooserModel.h"
#include "WSymbolChooserView.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

WSymbolChooser::WSymbolChooser(QWidget* parent)
    : WInterfaceWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WSymbolChooserClass"));
    resize(223, 604);
    setWindowTitle(QCoreApplication::translate("WSymbolChooserClass", "Form"));
    auto* content = new QWidget(this);
    m_layout = new QVBoxLayout(content);
    m_layout->setObjectName(QStringLiteral("vboxLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(9, 9, 9, 9);
    m_view = new WSymbolChooserView(content, 16);
    m_view->setObjectName(QStringLiteral("symbolViewFrame"));
    m_layout->addWidget(m_view);
    setWidget(content);
    setTabName(tr("Symbols"));

    if (WUserEventManager* events = WUserEventManager::mgr()) {
        connect(events, &WUserEventManager::retextBegin, this, &WSymbolChooser::disable);
        connect(events, &WUserEventManager::retextEnd, this, &WSymbolChooser::respondToRetextEnd);
    }
    connect(m_view, &QAbstractItemView::clicked, this, &WSymbolChooser::symbolClicked);
    connect(this, &WSymbolChooser::refresh, this, &WSymbolChooser::slotRefresh, Qt::QueuedConnection);
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WSymbolChooser::doAction, undo, &WUndoManager::action);
}

WSymbolChooser::~WSymbolChooser() = default;

void WSymbolChooser::initialise()
{
    if (m_model)
        return;
    m_model = createModel();
    m_view->setModel(m_model);
    m_view->setIconSize(symbolDisplaySize());
    WCmlSymbol noSymbol;
    noSymbol.setMain(nsPanelServices::directory(WDir::ProgramIcons) + QStringLiteral("nosymbol.emf"));
    m_model->setNoSymbolEntry(noSymbol);
}

QSize WSymbolChooser::symbolDisplaySize()
{
    int side = 64;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        side = qMax(64, int(screen->geometry().height() * 0.0625));
    return QSize(side, side);
}

WSymbolChooserModel* WSymbolChooser::createModel()
{
    return new WSymbolChooserModel(this);
}

bool WSymbolChooser::hasCurrentElement() const
{
    return usesCursorContext() && m_store && m_element.isValid();
}

void WSymbolChooser::setCursorWord(WDocumentCmlStore* store, const WCmlParserIndex& element, int characterIndex,
                                   int wordIndex)
{
    if (!store || !element.isValid()) {
        clearCurrentSentenceElement();
        requestRefresh();
        return;
    }
    if (store != m_store || element != m_element || wordIndex != m_wordIndex) {
        m_element = element;
        m_characterIndex = characterIndex;
        m_wordIndex = wordIndex;
        setCmlStore(store);
        m_refreshNeeded = true;
    }
    if (m_refreshNeeded) {
        m_refreshNeeded = false;
        requestRefresh();
    }
}

void WSymbolChooser::setCmlStore(WDocumentCmlStore* store)
{
    if (!store || store == m_store)
        return;
    if (m_store) {
        disconnect(m_store.data(), &WDocumentCmlStore::symbolsLoaded, this, &WSymbolChooser::respondToSymbolsLoaded);
        disconnect(m_store.data(), &QObject::destroyed, this, &WSymbolChooser::clearCurrentSentenceElement);
    }
    m_store = store;
    connect(store, &WDocumentCmlStore::symbolsLoaded, this, &WSymbolChooser::respondToSymbolsLoaded);
    connect(store, &QObject::destroyed, this, &WSymbolChooser::clearCurrentSentenceElement);
}

void WSymbolChooser::clearCurrentSentenceElement()
{
    m_element = WCmlParserIndex();
    m_characterIndex = -1;
    m_wordIndex = -1;
    if (m_store) {
        disconnect(m_store.data(), nullptr, this, nullptr);
        m_store = nullptr;
    }
}

void WSymbolChooser::setEnvironmentCurrent(bool current)
{
    m_environmentCurrent = current;
    if (current) {
        enable();
    } else {
        if (m_model)
            m_model->clear();
        disable();
    }
}

void WSymbolChooser::requestRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(350, this, &WSymbolChooser::refresh);
}

WCmlParserIndex WSymbolChooser::selectedAlternativeIndex() const
{
    if (!m_store)
        return WCmlParserIndex();
    const auto* list = dynamic_cast<const WCmlAltList*>(m_store->element(m_element));
    if (!list)
        return WCmlParserIndex();
    return m_element.getChild(qMax(0, list->preferredAlternativeIndex()));
}

void WSymbolChooser::slotRefresh()
{
    m_refreshPending = false;
    if (!m_model)
        return;
    if (!hasCurrentElement()) {
        m_model->clear();
        return;
    }
    if (!isEnabled())
        return;
    m_model->setDataSource(m_store, m_element, selectedAlternativeIndex(), m_characterIndex);
    const QPair<WCmlCMap, int> selection = findCMapForSelection();
    m_view->setCurrentlySelectedAlternative(m_model->index(selection.first, selection.second));
}

QPair<WCmlCMap, int> WSymbolChooser::findCMapForSelection() const
{
    QPair<WCmlCMap, int> result(WCmlCMap(), 0);
    if (!hasCurrentElement())
        return result;
    const WCmlNode* node = m_store->element(m_element);
    if (const auto* word = dynamic_cast<const WCmlCMap*>(node)) {
        result.first = *word;
        return result;
    }
    const auto* alternative = dynamic_cast<const WCmlCAlt*>(m_store->element(selectedAlternativeIndex()));
    if (!alternative)
        return result;
    const WCmlContentElementList& elements = alternative->elements();
    result.second = elements.size();
    const int e = WSymbolChooserModel::contentElementFromCharacterIndex(m_characterIndex, elements);
    if (e < elements.size())
        if (const auto* word = dynamic_cast<const WCmlCMap*>(elements.at(e)))
            result.first = *word;
    return result;
}

void WSymbolChooser::symbolClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_model)
        return;
    const QVariant alternative = m_model->data(index, Qt::UserRole + 1);
    if (alternative.isValid())
        setSymbolAlternative(alternative.toInt());
}

void WSymbolChooser::setSymbolAlternative(int alternative)
{
    if (!hasCurrentElement() || !isEnabled() || !m_environmentCurrent)
        return;
    const auto* list = dynamic_cast<const WCmlAltList*>(m_store->element(m_element));
    if (!list || alternative < 0 || alternative >= list->alternatives().size()) {
        // No such alternative: show the word's list as it is.
        emit refresh();
        return;
    }
    QPointer<WSymbolChooser> self(this);
    auto* command = new WSymbolAlternativeCommand(m_store, m_element, alternative, [self] {
        if (self)
            self->requestRefresh();
    });
    if (isSignalConnected(QMetaMethod::fromSignal(&WSymbolChooser::doAction))) {
        emit doAction(command);
    } else {
        // No undo manager in this program: apply at once.
        command->redo();
        delete command;
    }
    slotRefresh();
}

int WSymbolChooser::selectNextSymbol() const
{
    if (!m_model)
        return 0;
    const QModelIndex next = m_model->getNextItemIndex(m_view->currentlySelectedAlternative(), true);
    return next.isValid() ? m_model->data(next, Qt::UserRole + 1).toInt() : 0;
}

void WSymbolChooser::enable()
{
    setEnabled(true);
}

void WSymbolChooser::disable()
{
    setEnabled(false);
}

void WSymbolChooser::respondToRetextEnd()
{
    m_refreshNeeded = true;
    enable();
}

void WSymbolChooser::respondToSymbolsLoaded(int paragraph)
{
    if (sender() != m_store || !hasCurrentElement())
        return;
    const QList<int> path = m_element.numericalIndex();
    // The element's paragraph is the first step of its path below the body.
    if (!path.isEmpty() && path.contains(paragraph))
        requestRefresh();
}

void WSymbolChooser::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        requestRefresh();
    WInterfaceWidget::showEvent(event);
}

WSymbolChooserModel* WSymbolChooser::model() const
{
    return m_model.data();
}

WDocumentCmlStore* WSymbolChooser::cmlStore() const
{
    return m_store.data();
}

#include "moc_WSymbolChooser.cpp"
