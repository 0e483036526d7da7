#pragma once
// Putting the copies on the clipboard: a block of pixels as CF_DIB (24-bit)
// and CF_BITMAP, or text as CF_UNICODETEXT.

#include <string>

struct HWND__;
struct HDC__;

namespace win32ui {

// Copies the width x height block at (x, y) of `source`; false when nothing
// could be put there.
bool PutBitmapOnClipboard(HWND__* owner, HDC__* source, int x, int y, int width, int height);
bool PutTextOnClipboard(HWND__* owner, const std::wstring& text);

}  // namespace win32ui
