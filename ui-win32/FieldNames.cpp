#include "ui-win32/FieldNames.h"

#include <string>

#include "location/FieldHints.h"
#include "shell/DialogFields.h"
#include "shell/RemindersForm.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"
#include <commctrl.h>
#include <oleacc.h>

namespace win32ui {
namespace {

constexpr GUID kIidAccessible = {0x618736e0,
                                 0x3c3d,
                                 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr UINT_PTR kSubclassId = 0x4e414d45;  // "NAME"

// The system's object for the control with a name or a description of its
// own ("": the system's); everything else is the system's.
struct ControlText {
  std::wstring name;
  std::wstring description;
};

class NamedList final : public IAccessible {
 public:
  NamedList(IAccessible* inner, const ControlText* text) : inner_(inner), text_(text) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch) ||
        IsEqualGUID(riid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(riid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) {
      inner_->Release();
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return inner_->GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    return inner_->GetTypeInfo(i, l, t);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
    return inner_->GetIDsOfNames(r, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                   EXCEPINFO* e, UINT* a) override {
    return inner_->Invoke(d, r, l, f, p, v, e, a);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return inner_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return inner_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override {
    return inner_->get_accChild(c, d);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT c, BSTR* name) override {
    if (c.vt == VT_I4 && c.lVal == CHILDID_SELF && !text_->name.empty()) {
      if (name == nullptr) return E_POINTER;
      *name = SysAllocStringLen(text_->name.data(), static_cast<UINT>(text_->name.size()));
      return S_OK;
    }
    return inner_->get_accName(c, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override {
    return inner_->get_accValue(c, v);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override {
    if (c.vt == VT_I4 && c.lVal == CHILDID_SELF && !text_->description.empty()) {
      if (d == nullptr) return E_POINTER;
      *d = SysAllocStringLen(text_->description.data(), static_cast<UINT>(text_->description.size()));
      return S_OK;
    }
    return inner_->get_accDescription(c, d);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override {
    return inner_->get_accRole(c, r);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override {
    return inner_->get_accState(c, s);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override {
    return inner_->get_accHelp(c, h);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return inner_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
    return inner_->get_accKeyboardShortcut(c, k);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return inner_->get_accFocus(f); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return inner_->get_accSelection(s); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
    return inner_->get_accDefaultAction(c, a);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return inner_->accSelect(f, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return inner_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override {
    return inner_->accNavigate(d, s, e);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override {
    return inner_->accHitTest(x, y, c);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override {
    return inner_->accDoDefaultAction(c);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return inner_->put_accName(c, n); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
    return inner_->put_accValue(c, v);
  }

 private:
  ULONG refs_ = 1;
  IAccessible* inner_;
  const ControlText* text_;
};

LRESULT CALLBACK NamedListProc(HWND hwnd, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR name) {
  if (message == WM_GETOBJECT && static_cast<long>(l) == static_cast<long>(OBJID_CLIENT)) {
    IAccessible* inner = nullptr;
    if (CreateStdAccessibleObject(hwnd, static_cast<LONG>(OBJID_CLIENT), kIidAccessible,
                                  reinterpret_cast<void**>(&inner)) == S_OK &&
        inner != nullptr) {
      auto* named = new NamedList(inner, reinterpret_cast<const ControlText*>(name));
      const LRESULT result = LresultFromObject(kIidAccessible, w, named);
      named->Release();
      return result;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &NamedListProc, kSubclassId);
  return DefSubclassProc(hwnd, message, w, l);
}

struct ListName {
  int id;
  ControlText text;
};

template <std::size_t N>
void NameLists(HWND dialog, const ListName (&lists)[N]) {
  for (const ListName& list : lists) {
    if (HWND control = GetDlgItem(dialog, list.id); control != nullptr) {
      SetWindowSubclass(control, &NamedListProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&list.text));
    }
  }
}

std::wstring Hint(location::DialogField field) { return Widen(location::FieldHint(field)); }

// The field's own name from the shell's list.
ControlText Named(const shell::DialogFieldName& field, std::wstring description = {}) {
  return {Widen(field.accessibleName), std::move(description)};
}

}  // namespace

void NameSetTimeLists(HWND__* dialog) {
  static const ListName kLists[] = {{IDC_MONTH, Named(shell::field::kMonth)}};
  NameLists(dialog, kLists);
}

void NameSelectLocationLists(HWND__* dialog) {
  using location::DialogField;
  using namespace shell::field;
  static const ListName kLists[] = {
      {IDC_CITY_LIST, Named(kCityList)},
      {IDC_LATITUDE_SIDE, Named(kLatitudeSide)},
      {IDC_LONGITUDE_SIDE, Named(kLongitudeSide)},
      {IDC_DECLINATION_SIDE, Named(kDeclinationSide)},
      {IDC_ZONE_LIST, Named(kZoneList)},
      // The edits keep the names their labels give them; what each accepts
      // is read beside "(invalid)".
      {IDC_LATITUDE, Named(kLatitude, Hint(DialogField::Latitude))},
      {IDC_LONGITUDE, Named(kLongitude, Hint(DialogField::Longitude))},
      {IDC_DECLINATION, Named(kDeclination, Hint(DialogField::Declination))},
      {IDC_HEIGHT, Named(kHeight, Hint(DialogField::Height))},
  };
  NameLists(dialog, kLists);
}

void NameRemindersFields(HWND__* dialog) {
  static const ListName kFields[] = {
      {IDC_REM_EVENING_TIME, Named(shell::field::kEveningTime, Widen(shell::kEveningHint))},
      {IDC_REM_SUN_LEAD, Named(shell::field::kSunLead, Widen(shell::kSunLeadHint))},
  };
  NameLists(dialog, kFields);
}

void NameExportCalendarFields(HWND__* dialog) {
  static const ListName kFields[] = {{IDC_CAL_YEAR, Named(shell::field::kCalendarYear)},
                                     {IDC_CAL_REMINDER, Named(shell::field::kCalendarReminder)}};
  NameLists(dialog, kFields);
}

}  // namespace win32ui
