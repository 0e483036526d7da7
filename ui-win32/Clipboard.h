#pragma once
// Putting the copies on the clipboard: a block of pixels as CF_DIB (24-bit)
// and CF_BITMAP, or text as CF_UNICODETEXT.

#include <functional>
#include <string>
#include <string_view>

struct HWND__;
struct HDC__;

namespace win32ui {

// A width x height picture, drawn by `draw` into a memory device context,
// as CF_BITMAP and CF_DIB; false when nothing could be put there.
bool PutBitmapOnClipboard(HWND__* owner, int width, int height, const std::function<void(HDC__*)>& draw);
bool PutTextOnClipboard(HWND__* owner, const std::wstring& text);
// UTF-8 text with "\n" line ends, put there with Windows' "\r\n".
bool PutTextLinesOnClipboard(HWND__* owner, std::string_view utf8);
// The whole window, frame included, as the screen shows it now.
bool PutWindowOnClipboard(HWND__* window);

}  // namespace win32ui
