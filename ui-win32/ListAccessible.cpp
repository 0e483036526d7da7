#include "ui-win32/ListAccessible.h"

#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include <oleacc.h>

namespace win32ui {
namespace {

// The interface id of IAccessible, written out as ReportAccessible.cpp does.
constexpr GUID kIidAccessible = {0x618736e0,
                                 0x3c3d,
                                 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

bool SameGuid(REFIID a, const GUID& b) { return IsEqualGUID(a, b) != FALSE; }

BSTR Bstr(const std::string& text) {
  if (text.empty()) return nullptr;
  const std::wstring wide = Widen(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

class ListAccessible final : public IAccessible {
 public:
  ListAccessible(HWND hwnd, ListItems items) : hwnd_(hwnd), items_(std::move(items)) {}
  void Disconnect() { hwnd_ = nullptr; }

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

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (hwnd_ == nullptr) return RPC_E_DISCONNECTED;
    return AccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = hwnd_ != nullptr ? items_.count() : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return Item(child) > 0 ? S_FALSE : E_INVALIDARG;  // simple elements
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    const int item = Item(child);
    if (item < 0) return E_INVALIDARG;
    *name = Bstr(item == 0 ? items_.name : items_.name_of(item));
    return *name != nullptr ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    const int item = Item(child);
    if (item < 0) return E_INVALIDARG;
    if (item == 0) return S_FALSE;
    *value = Bstr(items_.value_of(item));
    return *value != nullptr ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    const int item = Item(child);
    if (item < 0) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = item == 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    const int item = Item(child);
    if (item < 0) return E_INVALIDARG;
    long s = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(hwnd_)) s |= STATE_SYSTEM_INVISIBLE;
    const bool focused = GetFocus() == hwnd_;
    if (item == 0) {
      if (focused) s |= STATE_SYSTEM_FOCUSED;
    } else {
      s |= STATE_SYSTEM_SELECTABLE;
      if (item == items_.chosen()) {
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
    if (hwnd_ == nullptr || GetFocus() != hwnd_ || items_.chosen() <= 0) return S_FALSE;
    focus->vt = VT_I4;
    focus->lVal = items_.chosen();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    selection->vt = VT_EMPTY;
    if (hwnd_ == nullptr || items_.chosen() <= 0) return S_FALSE;
    selection->vt = VT_I4;
    selection->lVal = items_.chosen();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    if (x == nullptr || y == nullptr || w == nullptr || h == nullptr) return E_POINTER;
    const int item = Item(child);
    if (item < 0) return E_INVALIDARG;
    RECT r{};
    GetClientRect(hwnd_, &r);
    if (item > 0) items_.place_of(item, r.left, r.top, r.right, r.bottom);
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
    const int item = Item(start);
    if (item < 0) return E_INVALIDARG;
    const int count = items_.count();
    int to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD: to = item == 0 && count > 0 ? 1 : 0; break;
      case NAVDIR_LASTCHILD: to = item == 0 ? count : 0; break;
      case NAVDIR_NEXT: to = item > 0 && item < count ? item + 1 : 0; break;
      case NAVDIR_PREVIOUS: to = item > 1 ? item - 1 : 0; break;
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
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, p)) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    for (int i = 1; i <= items_.count(); ++i) {
      RECT r{};
      items_.place_of(i, r.left, r.top, r.right, r.bottom);
      if (PtInRect(&r, p)) {
        out->lVal = i;
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // 0 for the list itself, 1 ... count for an item, -1 for anything else.
  int Item(const VARIANT& child) const {
    if (child.vt != VT_I4 || hwnd_ == nullptr) return -1;
    if (child.lVal == CHILDID_SELF) return 0;
    return child.lVal >= 1 && child.lVal <= items_.count() ? static_cast<int>(child.lVal) : -1;
  }

  ULONG refs_ = 1;
  HWND hwnd_;
  ListItems items_;
};

std::intptr_t ListAccessibleHolder::Answer(HWND__* hwnd, std::uintptr_t wParam, const ListItems& items) {
  if (object_ == nullptr) object_ = new ListAccessible(hwnd, items);
  return static_cast<std::intptr_t>(LresultFromObject(kIidAccessible, wParam, object_));
}

void ListAccessibleHolder::Disconnect() {
  if (object_ == nullptr) return;
  object_->Disconnect();
  object_->Release();
  object_ = nullptr;
}

}  // namespace win32ui
