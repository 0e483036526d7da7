#include "ui-win32/ReportAccessible.h"

#include "platform/win32/GdiCanvas.h"
#include "report/LinePainter.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include <oleacc.h>

#include <algorithm>

namespace win32ui {
namespace {

// The interface id of IAccessible, written out: the import library's symbol
// did not resolve to it under mingw-w64 and Wine.
constexpr GUID kIidAccessible = {0x618736e0,
                                 0x3c3d,
                                 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

bool SameGuid(REFIID a, const GUID& b) { return IsEqualGUID(a, b) != FALSE; }

BSTR Bstr(const std::string& text) {
  if (text.empty()) return nullptr;
  const std::wstring wide = platform::CanvasWideText(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

class ReportAccessible final : public IAccessible {
 public:
  ReportAccessible(HWND hwnd, ReportRows rows) : hwnd_(hwnd), rows_(std::move(rows)) {}
  void Disconnect() { hwnd_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, IID_IDispatch) ||
        SameGuid(riid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: not offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (hwnd_ == nullptr) return RPC_E_DISCONNECTED;
    return AccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = report::kReportRows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return Row(child) > 0 ? S_FALSE : E_INVALIDARG;  // the rows are simple elements
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    const int row = Row(child);
    if (row < 0 || hwnd_ == nullptr) return E_INVALIDARG;
    if (row == 0) {
      *name = SysAllocString(L"Report");
      return S_OK;
    }
    *name = Bstr(report::AccessibleRow(rows_.text(row), row).name);
    return *name != nullptr ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    const int row = Row(child);
    if (row < 0 || hwnd_ == nullptr) return E_INVALIDARG;
    if (row == 0) return S_FALSE;
    *value = Bstr(report::AccessibleRow(rows_.text(row), row).value);
    return *value != nullptr ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    const int row = Row(child);
    if (row < 0) return E_INVALIDARG;
    role->vt = VT_I4;
    if (row == 0) role->lVal = ROLE_SYSTEM_LIST;
    else if (hwnd_ != nullptr && report::AccessibleRow(rows_.text(row), row).separator)
      role->lVal = ROLE_SYSTEM_SEPARATOR;
    else role->lVal = ROLE_SYSTEM_LISTITEM;  // a blank row separates the groups of rows
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    const int row = Row(child);
    if (row < 0 || hwnd_ == nullptr) return E_INVALIDARG;
    long s = STATE_SYSTEM_READONLY;
    if (!IsWindowVisible(hwnd_)) s |= STATE_SYSTEM_INVISIBLE;
    const bool focused = GetFocus() == hwnd_;
    if (row == 0) {
      s |= STATE_SYSTEM_FOCUSABLE;
      if (focused) s |= STATE_SYSTEM_FOCUSED;
    } else {
      s |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
      if (row == rows_.focusRow()) {
        s |= STATE_SYSTEM_SELECTED;
        if (focused) s |= STATE_SYSTEM_FOCUSED;
      }
    }
    state->vt = VT_I4;
    state->lVal = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    focus->vt = VT_EMPTY;
    if (hwnd_ == nullptr || GetFocus() != hwnd_) return S_FALSE;
    focus->vt = VT_I4;
    focus->lVal = rows_.focusRow();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    selection->vt = VT_I4;
    selection->lVal = rows_.focusRow();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    if (x == nullptr || y == nullptr || w == nullptr || h == nullptr) return E_POINTER;
    const int row = Row(child);
    if (row < 0 || hwnd_ == nullptr) return E_INVALIDARG;
    RECT r{};
    GetClientRect(hwnd_, &r);
    if (row > 0) {
      const int line = rows_.lineHeight();
      r.top = (row - 1) * line;
      r.bottom = r.top + line;
    }
    POINT origin{r.left, r.top};
    ClientToScreen(hwnd_, &origin);
    *x = origin.x;
    *y = origin.y;
    *w = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    end->vt = VT_EMPTY;
    const int row = Row(start);
    if (row < 0) return E_INVALIDARG;
    int to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD: to = row == 0 ? 1 : 0; break;
      case NAVDIR_LASTCHILD: to = row == 0 ? report::kReportRows : 0; break;
      case NAVDIR_NEXT:
      case NAVDIR_DOWN: to = row > 0 && row < report::kReportRows ? row + 1 : 0; break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP: to = row > 1 ? row - 1 : 0; break;
      default: return S_FALSE;
    }
    if (to == 0) return S_FALSE;
    end->vt = VT_I4;
    end->lVal = to;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    out->vt = VT_EMPTY;
    if (hwnd_ == nullptr) return S_FALSE;
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    RECT r{};
    GetClientRect(hwnd_, &r);
    if (!PtInRect(&r, p)) return S_FALSE;
    const int line = rows_.lineHeight();
    out->vt = VT_I4;
    out->lVal = line > 0 ? std::min<long>(p.y / line + 1, report::kReportRows) : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // 0 for the list itself, 1 ... 31 for a row, -1 for anything else.
  static int Row(const VARIANT& child) {
    if (child.vt != VT_I4) return -1;
    if (child.lVal == CHILDID_SELF) return 0;
    return child.lVal >= 1 && child.lVal <= report::kReportRows ? static_cast<int>(child.lVal) : -1;
  }

  ULONG refs_ = 1;
  HWND hwnd_;
  ReportRows rows_;
};

bool ReportFocus::frameShown(HWND__* hwnd) const { return keyboardCue_ && GetFocus() == hwnd; }

void ReportFocus::InvalidateRow(HWND__* hwnd, int lineHeight) const {
  RECT r{};
  GetClientRect(hwnd, &r);
  r.top = (row_ - 1) * lineHeight;
  r.bottom = r.top + lineHeight;
  InvalidateRect(hwnd, &r, FALSE);
}

bool ReportFocus::Key(HWND__* hwnd, unsigned virtualKey, int lineHeight) {
  int to = row_;
  switch (virtualKey) {
    case VK_UP: to = std::max(1, row_ - 1); break;
    case VK_DOWN: to = std::min(static_cast<int>(report::kReportRows), row_ + 1); break;
    case VK_HOME: to = 1; break;
    case VK_END: to = report::kReportRows; break;
    default: return false;
  }
  if (!keyboardCue_) {
    keyboardCue_ = true;
    InvalidateRow(hwnd, lineHeight);
  }
  if (to == row_) return true;
  InvalidateRow(hwnd, lineHeight);
  row_ = to;
  InvalidateRow(hwnd, lineHeight);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, row_);
  return true;
}

void ReportFocus::FocusChanged(HWND__* hwnd, bool in, int lineHeight) {
  if (!in) keyboardCue_ = false;
  InvalidateRow(hwnd, lineHeight);
  if (in) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, row_);
}

void ReportFocus::Paint(HWND__* hwnd, HDC__* dc, int lineHeight) const {
  if (!frameShown(hwnd)) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  r.top = (row_ - 1) * lineHeight;
  r.bottom = r.top + lineHeight;
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  DrawFocusRect(dc, &r);
}

std::intptr_t ReportAccessibleHolder::Answer(HWND__* hwnd, std::uintptr_t wParam,
                                             const ReportRows& rows) {
  if (object_ == nullptr) object_ = new ReportAccessible(hwnd, rows);
  return static_cast<std::intptr_t>(LresultFromObject(kIidAccessible, wParam, object_));
}

void ReportAccessibleHolder::Disconnect() {
  if (object_ == nullptr) return;
  object_->Disconnect();
  object_->Release();
  object_ = nullptr;
}

}  // namespace win32ui
