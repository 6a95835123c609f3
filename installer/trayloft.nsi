; The Trayloft installer: installs for the current user, without administrator rights,
; with a Start-menu entry and an uninstaller. Given "/SILENT", as the program's update
; starts it, or NSIS's own "/S", it installs without showing any window.
;
; makensis -DVERSION=a.b.c.d -DFILES=<folder of the program> -DUNINSTALL_LIST=<file>
;          -DOUTFILE=<setup.exe> trayloft.nsi
; UNINSTALL_LIST holds a Delete line for every file under FILES and an RMDir line for
; every folder, deepest first, so the uninstaller removes what was installed and no more.
;
; A project file (.dat) opens in Trayloft: the installer registers the type "Trayloft
; project" for the user, lists it among the programs that open .dat files, and makes it the
; one a double-click starts unless another program of the user already has .dat files. The
; uninstaller takes back what the installer registered and nothing more.

; A 64-bit installer for the 64-bit program; it also runs where Wine has no 32-bit side.
Target amd64-unicode
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APP "Trayloft"
!define MAKER "Tallowmere"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define UNINSTALLER "Uninstall.exe"
!define CLASSES "Software\Classes"
!define PROJECT_TYPE "Trayloft.Project"
!define PROJECT_EXTENSION ".dat"
; SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, 0, 0): the desktop picks up the change.
!define ASSOCIATIONS_CHANGED "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${APP}"
VIAddVersionKey "CompanyName" "${MAKER}"
VIAddVersionKey "FileDescription" "${APP} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright ${MAKER}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!macro SilentWhenAsked
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/SILENT" $R1
    ${IfNot} ${Errors}
        SetSilent silent
    ${EndIf}
!macroend

Function .onInit
    !insertmacro SilentWhenAsked
FunctionEnd

Function un.onInit
    !insertmacro SilentWhenAsked
FunctionEnd

; An update starts the installer just before the program ends: wait up to ten seconds
; until the program file can be replaced.
Function WaitForTheProgramToEnd
    ${For} $R2 1 100
        ${IfNot} ${FileExists} "$INSTDIR\${APP}.exe"
            Return
        ${EndIf}
        ClearErrors
        FileOpen $R3 "$INSTDIR\${APP}.exe" a
        ${IfNot} ${Errors}
            FileClose $R3
            Return
        ${EndIf}
        Sleep 100
    ${Next}
FunctionEnd

Section "Install"
    Call WaitForTheProgramToEnd
    SetOutPath "$INSTDIR"
    File /r "${FILES}/*.*"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${APP}.exe" "" "$INSTDIR\${APP}.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP}.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /SILENT'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    Call RegisterProjectFiles
SectionEnd

Function RegisterProjectFiles
    WriteRegStr HKCU "${CLASSES}\${PROJECT_TYPE}" "" "${APP} project"
    WriteRegStr HKCU "${CLASSES}\${PROJECT_TYPE}\DefaultIcon" "" "$INSTDIR\${APP}.exe,0"
    WriteRegStr HKCU "${CLASSES}\${PROJECT_TYPE}\shell\open\command" "" \
        '"$INSTDIR\${APP}.exe" "%1"'
    WriteRegStr HKCU "${CLASSES}\${PROJECT_EXTENSION}\OpenWithProgids" "${PROJECT_TYPE}" ""
    ReadRegStr $R0 HKCU "${CLASSES}\${PROJECT_EXTENSION}" ""
    ${If} $R0 == ""
        WriteRegStr HKCU "${CLASSES}\${PROJECT_EXTENSION}" "" "${PROJECT_TYPE}"
    ${EndIf}
    System::Call "${ASSOCIATIONS_CHANGED}"
FunctionEnd

Function un.UnregisterProjectFiles
    ReadRegStr $R0 HKCU "${CLASSES}\${PROJECT_EXTENSION}" ""
    ${If} $R0 == "${PROJECT_TYPE}"
        DeleteRegValue HKCU "${CLASSES}\${PROJECT_EXTENSION}" ""
    ${EndIf}
    DeleteRegValue HKCU "${CLASSES}\${PROJECT_EXTENSION}\OpenWithProgids" "${PROJECT_TYPE}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\${PROJECT_EXTENSION}\OpenWithProgids"
    DeleteRegKey /ifempty HKCU "${CLASSES}\${PROJECT_EXTENSION}"
    DeleteRegKey HKCU "${CLASSES}\${PROJECT_TYPE}"
    System::Call "${ASSOCIATIONS_CHANGED}"
FunctionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Call un.UnregisterProjectFiles
SectionEnd
