// The list wrapper over a real COMBOBOX: every call is the control's own message.
#include "WindowImpl.h"

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::AddString(LPCTSTR lpszString) {
    const std::wstring text = Utf8ToWide(lpszString ? lpszString : "");
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// Passing -1 clears the selection, and the control answers CB_ERR for that as well as for an index
// out of range.
int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

// Calls the system directly because the wrapper's own SendMessage is not const; without a window
// the answer is CB_ERR, as with no selection.
int CComboBox::GetCurSel() const {
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

int CComboBox::GetCount() const {
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)) : CB_ERR;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    rString.Empty();
    if (m_hWnd == nullptr) return;
    const LRESULT nLength = ::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    // An index out of range ends here, leaving rString empty.
    if (nLength == CB_ERR) return;
    // The length leaves out the terminating null that CB_GETLBTEXT also writes: three characters
    // need a buffer of four, cut back to three below.
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    const LRESULT n = ::SendMessageW(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    rString = CString(WideToUtf8(text));
}
