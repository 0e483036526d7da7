// "Select location" (dialog 170): the controls of the template over
// location::LocationDialog, which holds the state and does the work. The
// controls show the logic's state; every user action goes to the logic and
// the controls are shown again.

#include <string_view>

#include "location/CityTable.h"
#include "location/LocationDialog.h"
#include "location/TypeAhead.h"
#include "location/ZoneTable.h"
#include "platform/win32/GdiCanvas.h"
#include "ui-win32/Dialogs.h"
#include "ui-win32/ResourceIds.h"
#include "ui-win32/FieldNames.h"
#include "ui-win32/SystemHeaders.h"
#include <commctrl.h>
#include "ui-win32/DialogSupport.h"

namespace win32ui {
namespace {

using location::DialogField;

// Typing in a list: each printable character goes to location::TypeAhead
// (zones by label without the leading blanks, cities by all that was typed),
// which gives the row to select.
constexpr UINT_PTR kTypingId = 1;

struct ListTyping {
  location::TypeAhead typing;
  int id = 0;  // the list's control id, for the selection change it reports
};

LRESULT CALLBACK TypingListProc(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  auto* typing = reinterpret_cast<ListTyping*>(data);
  // Printable characters (not halves of a surrogate pair).
  if (message == WM_CHAR && w >= 0x20 && w != 0x7f && (w < 0xD800 || w > 0xDFFF)) {
    const std::string character = Narrow(std::wstring(1, static_cast<wchar_t>(w)));
    const int row = typing->typing.Typed(character, static_cast<long long>(GetTickCount64()));
    if (row >= 0 && SendMessageW(list, CB_GETCURSEL, 0, 0) != row) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
      SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(typing->id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    }
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, TypingListProc, kTypingId);
  return DefSubclassProc(list, message, w, l);
}

struct LocationContext {
  location::LocationDialog logic;
  bool showing = false;  // the controls are being set from the state: no user action
  ListTyping zoneTyping{location::TypeAhead(location::TypeAhead::List::Zones), IDC_ZONE_LIST};
  ListTyping cityTyping{location::TypeAhead(location::TypeAhead::List::Cities), IDC_CITY_LIST};
};

constexpr int kEdits[] = {IDC_PLACE_NAME, IDC_LATITUDE, IDC_LONGITUDE, IDC_DECLINATION, IDC_HEIGHT};
constexpr int kDefinedControls[] = {IDC_PLACE_NAME,       IDC_LATITUDE,       IDC_LATITUDE_SIDE,
                                    IDC_LONGITUDE,        IDC_LONGITUDE_SIDE, IDC_DECLINATION,
                                    IDC_DECLINATION_SIDE, IDC_HEIGHT,         IDC_ZONE_LIST};

void ShowText(HWND dialog, int id, const std::string& text) {
  if (ControlText(dialog, id) == text) return;
  SetControlText(dialog, id, platform::CanvasWideText(text));
}

void Show(HWND dialog, LocationContext& c) {
  c.showing = true;
  const location::LocationDialogState& s = c.logic.state();
  CheckDlgButton(dialog, IDC_SELECT, s.selectChecked ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_DEFINE, s.defineChecked ? BST_CHECKED : BST_UNCHECKED);
  SelectListRow(dialog, IDC_CITY_LIST, s.cityRow);
  SelectListRow(dialog, IDC_ZONE_LIST, s.zoneRow);
  SelectListRow(dialog, IDC_LATITUDE_SIDE, s.latitudeHemisphere);
  SelectListRow(dialog, IDC_LONGITUDE_SIDE, s.longitudeHemisphere);
  SelectListRow(dialog, IDC_DECLINATION_SIDE, s.declinationHemisphere);
  ShowText(dialog, IDC_PLACE_NAME, s.name);
  ShowText(dialog, IDC_LATITUDE, s.latitude);
  ShowText(dialog, IDC_LONGITUDE, s.longitude);
  ShowText(dialog, IDC_DECLINATION, s.declination);
  ShowText(dialog, IDC_HEIGHT, s.height);
  ShowText(dialog, IDC_LOCATION_REASON, s.reason);
  EnableWindow(GetDlgItem(dialog, IDC_CITY_LIST), c.logic.cityListEnabled());
  const BOOL defined = c.logic.definedControlsEnabled();
  for (const int id : kDefinedControls) EnableWindow(GetDlgItem(dialog, id), defined);
  c.showing = false;
}

DialogField FieldOf(int id) {
  switch (id) {
    case IDC_LATITUDE: return DialogField::Latitude;
    case IDC_LONGITUDE: return DialogField::Longitude;
    case IDC_DECLINATION: return DialogField::Declination;
    case IDC_HEIGHT: return DialogField::Height;
    default: return DialogField::Name;
  }
}

template <std::size_t N>
void Fill(HWND dialog, int id, const std::array<const char*, N>& rows) {
  for (const char* row : rows) AddListRow(dialog, id, Widen(row));
}

void Initialise(HWND dialog, LocationContext& c) {
  HWND cities = GetDlgItem(dialog, IDC_CITY_LIST);
  SendMessageW(cities, WM_SETREDRAW, FALSE, 0);
  for (const location::CityRecord& city : location::kCityTable)
    AddListRow(dialog, IDC_CITY_LIST, platform::CanvasWideText(city.name));
  SendMessageW(cities, WM_SETREDRAW, TRUE, 0);
  Fill(dialog, IDC_LATITUDE_SIDE, location::kLatitudeHemispheres);
  Fill(dialog, IDC_LONGITUDE_SIDE, location::kLongitudeHemispheres);
  Fill(dialog, IDC_DECLINATION_SIDE, location::kDeclinationHemispheres);
  for (const location::TimeZoneEntry& z : location::kTimeZoneTable)
    AddListRow(dialog, IDC_ZONE_LIST, platform::CanvasWideText(z.label));
  SetWindowSubclass(GetDlgItem(dialog, IDC_ZONE_LIST), TypingListProc, kTypingId,
                    reinterpret_cast<DWORD_PTR>(&c.zoneTyping));
  SetWindowSubclass(GetDlgItem(dialog, IDC_CITY_LIST), TypingListProc, kTypingId,
                    reinterpret_cast<DWORD_PTR>(&c.cityTyping));
  Show(dialog, c);
  // The focus as the dialog manager sets it, once the dialog is shown:
  // where typing is wanted, the city list or the name of the place.
  PostMessageW(dialog, WM_NEXTDLGCTL,
               reinterpret_cast<WPARAM>(
                   GetDlgItem(dialog, c.logic.state().defineMode ? IDC_PLACE_NAME : IDC_CITY_LIST)),
               TRUE);
}

INT_PTR CALLBACK SelectLocationProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* c = reinterpret_cast<LocationContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      c = reinterpret_cast<LocationContext*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      Initialise(dialog, *c);
      CentreOnOwner(dialog);
      NameSelectLocationLists(dialog);
      CallDialogHook(dialog, IDD_SELECT_LOCATION);
      return FALSE;  // the focus is set
    case WM_COMMAND: {
      if (c == nullptr) return FALSE;
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      if (id == IDOK) {
        if (c->logic.Commit()) {
          EndDialog(dialog, 1);
        } else {
          Show(dialog, *c);  // the first bad field reads "(invalid)"; the dialog stays open
          // Or the place could not be stored: say so, naming where and why.
          if (!c->logic.storeFailure().empty())
            MessageBoxW(dialog, Widen(c->logic.storeFailure()).c_str(), L"Select location",
                        MB_OK | MB_ICONWARNING);
        }
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (c->showing) return TRUE;
      switch (id) {
        case IDC_SELECT:
        case IDC_DEFINE:
          if (code != BN_CLICKED) return TRUE;
          if (id == IDC_SELECT) {
            c->logic.SelectClicked(IsDlgButtonChecked(dialog, IDC_SELECT) == BST_CHECKED);
          } else {
            c->logic.DefineClicked(IsDlgButtonChecked(dialog, IDC_DEFINE) == BST_CHECKED);
          }
          Show(dialog, *c);
          return TRUE;
        case IDC_CITY_LIST:
        case IDC_ZONE_LIST:
        case IDC_LATITUDE_SIDE:
        case IDC_LONGITUDE_SIDE:
        case IDC_DECLINATION_SIDE: {
          if (code != CBN_SELCHANGE) return TRUE;
          const int row = ListSelection(dialog, id);
          if (id == IDC_CITY_LIST) c->logic.CityChosen(row);
          if (id == IDC_ZONE_LIST) c->logic.ZoneChosen(row);
          if (id == IDC_LATITUDE_SIDE) c->logic.LatitudeHemisphereChosen(row);
          if (id == IDC_LONGITUDE_SIDE) c->logic.LongitudeHemisphereChosen(row);
          if (id == IDC_DECLINATION_SIDE) c->logic.DeclinationHemisphereChosen(row);
          return TRUE;
        }
        default:
          for (const int edit : kEdits) {
            if (id == edit && code == EN_CHANGE) {
              if (!c->logic.SetField(FieldOf(id), ControlText(dialog, id))) {
                // The name keeps only what is stored: a longer text is cut
                // where it is typed, the caret kept where it was.
                DWORD start = 0, end = 0;
                SendDlgItemMessageW(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                    reinterpret_cast<LPARAM>(&end));
                Show(dialog, *c);
                SendDlgItemMessageW(dialog, id, EM_SETSEL, start, end);
              }
              return TRUE;
            }
          }
          return FALSE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace

bool RunSelectLocationDialog(HWND owner, location::ObserverLocation& place,
                             platform::SettingsStore& store, platform::SystemZone& zone) {
  LocationContext context{location::LocationDialog(place, store, zone)};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(IDD_SELECT_LOCATION), owner,
                                         SelectLocationProc, reinterpret_cast<LPARAM>(&context));
  return result == 1;
}

}  // namespace win32ui
