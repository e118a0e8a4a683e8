#pragma once
#include "CWordlist.h"

#include <QDialog>
#include <functional>

class QListWidget;

// Sets the choice numbers of the entries of one word: 0 is the picture
// shown when the word is typed, n the one reached with n presses of F12.
class CF12OrderDlg : public QDialog
{
    Q_OBJECT
public:
    CF12OrderDlg(const CWordlist& group, int firstRow, QWidget* parent = nullptr);

    // Shows the page's row behind the dialog as a row is chosen here.
    void SetPreview(std::function<void(int pageRow)> preview) { m_preview = std::move(preview); }

    const CWordlist& Group() const { return m_group; }
    int FirstRow() const { return m_firstRow; }
    QListWidget* List() const { return m_list; }

    enum Move { OneMore, OneFewer, MakeFirst, MakeLast };
    void ApplyMove(Move move);

private:
    void fill(int current);

    QListWidget* m_list = nullptr;
    CWordlist m_group;
    int m_firstRow = 0;
    std::function<void(int)> m_preview;
};
