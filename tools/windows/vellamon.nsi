; The Windows installer of Vellamon, made by tools/windows/package.sh with Debian's NSIS.
; It installs for the current user (no administrator rights needed) or for all users, adds a
; Start-menu entry, makes .vlm experiment files open in the program with their own icon, and
; writes an uninstaller that removes exactly what was installed.
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=FOLDER]; uninstall.exe /S.
;
; package.sh defines VERSION, STAGE (the folder of files to install), OUTFILE, and writes the
; lists of files and folders to install and remove (files.nsh, remove.nsh).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define APPNAME "Vellamon"
!define PUBLISHER "Physiology Tenvale"
!define PROGID "Vellamon.Experiment"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellamon"
!define APPKEY "Software\Physiology_Tenvale\Vellamon Installer"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${APPNAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${APPKEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${APPKEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APPNAME} ${VERSION}"
!define MUI_ICON "${STAGE}/vellamon.ico"
!define MUI_UNICON "${STAGE}/vellamon.ico"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vellamon.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Vellamon"
  SetOutPath "$INSTDIR"
  !include "${STAGE}/../files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\vellamon.exe" "" "$INSTDIR\vellamon.exe" 0

  ; Experiment files: their own icon (the program's second one), opened and printed by the program.
  WriteRegStr SHCTX "Software\Classes\.vlm" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Vellamon experiment"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\vellamon.exe",1'
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\vellamon.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\print\command" "" '"$INSTDIR\vellamon.exe" /p "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${APPKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${APPKEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" '"$INSTDIR\vellamon.exe",0'
  WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${STAGE}/../remove.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  ; The file type is removed only while it is still this program's.
  ReadRegStr $0 SHCTX "Software\Classes\.vlm" ""
  StrCmp $0 "${PROGID}" 0 +2
  DeleteRegKey SHCTX "Software\Classes\.vlm"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey SHCTX "${UNINSTKEY}"
  DeleteRegKey SHCTX "${APPKEY}"
  DeleteRegKey /ifempty SHCTX "Software\Physiology_Tenvale"
SectionEnd
