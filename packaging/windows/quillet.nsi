; The Quillet installer for Windows (makensis, from packaging/windows via
; the windows-package build target). Per user, without administrator
; rights: the files go into the user's local programs folder, the shortcut
; into the user's Start menu, the uninstaller under the user's Uninstall
; key. Two choices: a desktop shortcut (off by default) and starting
; Quillet at login, which writes the Run value, or switches it off the way
; the program's own "Start at Login" does (StartupApproved, first byte 3),
; so the program's rewrite at start keeps it off. Starting at login is on
; for a first install; an upgrade or reinstall keeps the user's choice (the
; switch as it is, the Run value of the name earlier versions used,
; "Selvar", counting when it runs our program), on the page's box and when
; silent. The uninstaller removes our files, the shortcuts, those values,
; and, after asking, the settings key.
;
; Defines given by the build: VERSION (4.13.1444), VERSION_QUAD
; (4.13.1444.0), STAGE (the folder with quillet.exe, quillet-report.exe,
; README.txt, LICENSE.txt, quillet.ico), OUTFILE.
;
; Silent use: Setup.exe /S [/DESKTOP] [/STARTATLOGIN | /NOSTARTATLOGIN]
; [/D=folder] (/DESKTOP adds the desktop shortcut; /STARTATLOGIN switches
; starting at login on, /NOSTARTATLOGIN off; without either, the choice
; stays as it is, on for a first install); uninstall.exe /S keeps the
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
!include "Sections.nsh"

!define PRODUCT "Quillet"
!define PUBLISHER "VX9"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillet"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_NAME "Quillet"
!define OLD_RUN_NAME "Selvar"  ; the name earlier versions gave the Run value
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
; The program's Run value text, as the program writes it: set in .onInit
; from the folder of an earlier install (or the default folder).
Var OldProgram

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
  File "${STAGE}\LICENSE.txt"
  ; The message catalogues, beside the programs as they look for them.
  SetOutPath "$INSTDIR\locale"
  File /r "${STAGE}\locale\*"
  SetOutPath "$INSTDIR"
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
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_NAME}" '"$INSTDIR\quillet.exe"'
  WriteRegBin HKCU "${APPROVED_KEY}" "${RUN_NAME}" 020000000000000000000000
SectionEnd

Section "-login off"
  ${IfNot} ${SectionIsSelected} ${SecLogin}
    WriteRegBin HKCU "${APPROVED_KEY}" "${RUN_NAME}" 030000000000000000000000
  ${EndIf}
  ; The old name's values of this program are gone with the new ones written
  ; (one Run value starts it); anyone else's stay.
  Call IsOldRunValueOurs
  Pop $0
  ${If} $0 == "ours"
    DeleteRegValue HKCU "${RUN_KEY}" "${OLD_RUN_NAME}"
    DeleteRegValue HKCU "${APPROVED_KEY}" "${OLD_RUN_NAME}"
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

; Pushes "ours" when the old name's values are this program's: its Run
; value holds $OldProgram (compared without case, as Windows compares
; paths), or there is no such Run value but an earlier install of ours is
; on record (an earlier installer switched start at login off before the
; program first ran, leaving only the switch); else "".
!macro IsOldRunValueOurs un
Function ${un}IsOldRunValueOurs
  Push $0
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${OLD_RUN_NAME}"
  ${If} ${Errors}
    ClearErrors
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} ${Errors}
      StrCpy $0 ""
    ${Else}
      StrCpy $0 "ours"
    ${EndIf}
  ${ElseIf} $0 == $OldProgram
    StrCpy $0 "ours"
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  Exch $0
FunctionEnd
!macroend
!insertmacro IsOldRunValueOurs ""
!insertmacro IsOldRunValueOurs "un."

; Pushes the first byte of the StartupApproved switch named by the top of
; the stack, or "" when there is none.
Function ReadLoginSwitch
  Exch $0  ; the value name
  Push $1
  Push $2
  Push $3
  Push $4
  System::Alloc 16
  Pop $1
  StrCpy $4 "${APPROVED_KEY}"
  ; HKEY_CURRENT_USER, RRF_RT_REG_BINARY
  System::Call 'advapi32::RegGetValueW(p 0x80000001, w r4, w r0, i 0x8, p 0, p r1, *i 16 r2) i .r3'
  ${If} $3 = 0
  ${AndIf} $2 > 0
    System::Call '*$1(&i1 .r0)'
    IntOp $0 $0 & 0xff
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  System::Free $1
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; The choices: the user's as it stands (the new name's switch, else the old
; name's when its values are ours; odd: off), then the silent options.
Function .onInit
  StrCpy $OldProgram '"$INSTDIR\quillet.exe"'
  Push "${RUN_NAME}"
  Call ReadLoginSwitch
  Pop $R2
  ${If} $R2 == ""
    Call IsOldRunValueOurs
    Pop $R3
    ${If} $R3 == "ours"
      Push "${OLD_RUN_NAME}"
      Call ReadLoginSwitch
      Pop $R2
    ${EndIf}
  ${EndIf}
  ${If} $R2 != ""
    IntOp $R2 $R2 & 1
    ${If} $R2 = 1
      !insertmacro UnselectSection ${SecLogin}
    ${EndIf}
  ${EndIf}

  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/STARTATLOGIN" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecLogin}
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
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\locale"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ; The program's start at login.
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_NAME}"
  DeleteRegValue HKCU "${APPROVED_KEY}" "${RUN_NAME}"
  StrCpy $OldProgram '"$INSTDIR\quillet.exe"'
  Call un.IsOldRunValueOurs
  Pop $0
  ${If} $0 == "ours"
    DeleteRegValue HKCU "${RUN_KEY}" "${OLD_RUN_NAME}"
    DeleteRegValue HKCU "${APPROVED_KEY}" "${OLD_RUN_NAME}"
  ${EndIf}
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
