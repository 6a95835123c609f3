; The Trayloft installer: installs for the current user, without administrator rights,
; with a Start-menu entry and an uninstaller. Given "/SILENT", as the program's update
; starts it, or NSIS's own "/S", it installs without showing any window.
;
; makensis -DVERSION=a.b.c.d -DFILES=<folder of the program> -DUNINSTALL_LIST=<file>
;          -DOUTFILE=<setup.exe> trayloft.nsi
; UNINSTALL_LIST holds a Delete line for every file under FILES and an RMDir line for
; every folder, deepest first, so the uninstaller removes what was installed and no more.

; A 64-bit installer for the 64-bit program; it also runs where Wine has no 32-bit side.
Target amd64-unicode
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APP "Trayloft"
!define MAKER "Tallowmere"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define UNINSTALLER "Uninstall.exe"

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
    CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${APP}.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP}.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /SILENT'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
