#pragma once
// A window drawn by the program as a list of simple items to assistive
// technology (Active Accessibility), as the report is (ReportAccessible.h)
// but over any count of items: child ids 1 ... count, each named and valued
// by the window (the Moon Calendar's days: "Friday 22 January 2027", "full
// moon 13:18, supermoon, 100% lit"), the chosen one selected and, with the
// window's focus, focused. WM_GETOBJECT hands it out for OBJID_CLIENT.

#include <cstdint>
#include <functional>
#include <string>

struct HWND__;

namespace win32ui {

struct ListItems {
  std::string name;  // the list's own name
  std::function<int()> count;
  std::function<std::string(int item)> name_of;   // item 1 ... count
  std::function<std::string(int item)> value_of;  // its value (also its description)
  // Its place in the window's client area, device pixels: left, top, right, bottom.
  std::function<void(int item, long& l, long& t, long& r, long& b)> place_of;
  std::function<int()> chosen;  // 1 ... count, 0 for none
};

class ListAccessible;

class ListAccessibleHolder {
 public:
  ListAccessibleHolder() = default;
  ~ListAccessibleHolder() { Disconnect(); }
  ListAccessibleHolder(const ListAccessibleHolder&) = delete;
  ListAccessibleHolder& operator=(const ListAccessibleHolder&) = delete;

  // The answer to WM_GETOBJECT with OBJID_CLIENT; the object is made on
  // the first call and kept until Disconnect().
  std::intptr_t Answer(HWND__* hwnd, std::uintptr_t wParam, const ListItems& items);
  // The window goes: the object answers nothing more (clients may still hold it).
  void Disconnect();

 private:
  ListAccessible* object_ = nullptr;
};

}  // namespace win32ui
