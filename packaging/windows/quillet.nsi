; The Quillet installer for Windows (makensis, from packaging/windows via
; the windows-package build target). Per user, without administrator
; rights: the files go into the user's local programs folder, the shortcut
; into the user's Start menu, the uninstaller under the user's Uninstall
; key. Starting at login is the program's own business (it writes its Run
; value when it first starts); the uninstaller removes our files, that
; value, and, after asking, the settings key.
;
; Defines given by the build: VERSION (4.13.1444), VERSION_QUAD
; (4.13.1444.0), STAGE (the folder with quillet.exe, quillet-report.exe,
; README.txt, quillet.ico), OUTFILE.
;
; Silent use: Setup.exe /S [/D=folder]; uninstall.exe /S keeps the
; settings, uninstall.exe /S /PURGE removes them too.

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

Section "Quillet"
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

Section "Uninstall"
  SetShellVarContext current
  !insertmacro StopRunningCopy
  Delete "$INSTDIR\quillet.exe"
  Delete "$INSTDIR\quillet-report.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The program's start at login.
  DeleteRegValue HKCU "${RUN_KEY}" "Selvar"
  DeleteRegValue HKCU "${APPROVED_KEY}" "Selvar"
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
