#pragma once

// A stretch of a word's text that the spelling engine rejected.
struct CMisspelling {
    int m_nKind = 1;
    int m_nStartRun = -1;
    int m_nStartChar = -1;
    int m_nEndRun = -1;
    int m_nEndChar = -1;
    bool m_bShown = false;
};
