; The Quillet installer for Windows (makensis, from packaging/windows via
; the windows-package build target). Per user, without administrator
; rights: the files go into the user's local programs folder, the shortcut
; into the user's Start menu, the uninstaller under the user's Uninstall
; key. Two choices: a desktop shortcut (off by default) and starting
; Quillet at login (on by default), which writes the Run value, or switches
; it off the way the program's own "Start at Login" does (StartupApproved,
; first byte 3), so the program's rewrite at start keeps it off. The
; uninstaller removes our files, the shortcuts, those values, and, after
; asking, the settings key.
;
; Defines given by the build: VERSION (4.13.1444), VERSION_QUAD
; (4.13.1444.0), STAGE (the folder with quillet.exe, quillet-report.exe,
; README.txt, quillet.ico), OUTFILE.
;
; Silent use: Setup.exe /S [/DESKTOP] [/NOSTARTATLOGIN] [/D=folder]
; (/DESKTOP adds the desktop shortcut; /NOSTARTATLOGIN leaves starting at
; login off); uninstall.exe /S keeps the settings, uninstall.exe /S /PURGE
; removes them too.

; A 64-bit installer, like the programs it installs (and Wine without its
; 32-bit half runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "Sections.nsh"

!define PRODUCT "Quillet"
!define PUBLISHER "VX9"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillet"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define SETTINGS_KEY "SOFTWARE\VX9\Quillet"
!define WINDOW_CLASS "QUILLET"
!define EXIT_COMMAND 1050

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Quillet authors"

!define MUI_ICON "${STAGE}\quillet.ico"
!define MUI_UNICON "${STAGE}\quillet.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quillet.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Quillet now"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running copy is asked to end the way its "E&xit" does, so its files can
; be replaced or removed and it takes its notification-area icon along.
!macro StopRunningCopy
  FindWindow $0 "${WINDOW_CLASS}"
  ${If} $0 <> 0
    SendMessage $0 ${WM_COMMAND} ${EXIT_COMMAND} 0 /TIMEOUT=5000
    Sleep 500
  ${EndIf}
!macroend

Section "Quillet" SecProgram
  SectionIn RO
  SetShellVarContext current
  !insertmacro StopRunningCopy
  SetOutPath "$INSTDIR"
  File "${STAGE}\quillet.exe"
  File "${STAGE}\quillet-report.exe"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quillet.exe" "" "$INSTDIR\quillet.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillet.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "Desktop shortcut" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\quillet.exe" "" "$INSTDIR\quillet.exe" 0
SectionEnd

; On: the Run value as the program writes it, and its switch on. Off: the
; switch off (state 3, then a FILETIME left 0), as "Start at Login" leaves it.
Section "Start Quillet at login" SecLogin
  WriteRegStr HKCU "${RUN_KEY}" "Quillet" '"$INSTDIR\quillet.exe"'
  WriteRegBin HKCU "${APPROVED_KEY}" "Quillet" 020000000000000000000000
SectionEnd

Section "-login off"
  ${IfNot} ${SectionIsSelected} ${SecLogin}
    WriteRegBin HKCU "${APPROVED_KEY}" "Quillet" 030000000000000000000000
  ${EndIf}
SectionEnd

LangString DESC_PROGRAM ${LANG_ENGLISH} "The program, the terminal report and the help."
LangString DESC_DESKTOP ${LANG_ENGLISH} "A shortcut to Quillet on the desktop."
LangString DESC_LOGIN ${LANG_ENGLISH} "Quillet starts when you log in (its File menu switches this too)."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(DESC_PROGRAM)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} $(DESC_DESKTOP)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLogin} $(DESC_LOGIN)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; The silent choices.
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NOSTARTATLOGIN" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecLogin}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro StopRunningCopy
  Delete "$INSTDIR\quillet.exe"
  Delete "$INSTDIR\quillet-report.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ; The program's start at login.
  DeleteRegValue HKCU "${RUN_KEY}" "Quillet"
  DeleteRegValue HKCU "${APPROVED_KEY}" "Quillet"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The stored place: asked (kept when silent, unless /PURGE).
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PURGE" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 "remove"
  ${Else}
    StrCpy $R2 "keep"
    MessageBox MB_YESNO|MB_ICONQUESTION "Remove Quillet's settings (the stored place) too?" /SD IDNO IDNO +2
    StrCpy $R2 "remove"
  ${EndIf}
  ${If} $R2 == "remove"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "SOFTWARE\VX9"
  ${EndIf}
SectionEnd
