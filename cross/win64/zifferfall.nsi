; SPDX-FileCopyrightText: 2026 Zifferfall-Team
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer: per user, without administrator rights, German pages.
; Built by cross/win64/installer.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define NAME "Zifferfall"
!define HERSTELLER "Zifferfall-Team"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "${NAME} ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${DEINSTALLATION}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} ${VERSION} – Installation"
VIAddVersionKey /LANG=1031 "CompanyName" "${HERSTELLER}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${HERSTELLER}"

!define MUI_ICON "${SYMBOL}"
!define MUI_UNICON "${SYMBOL}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zifferfall.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Zifferfall"
    ; An earlier installation goes first, through its own uninstaller, which removes exactly
    ; the files that version installed: files this version no longer ships (a Qt plugin of
    ; another name) would otherwise stay and be loaded. It runs in place (_?=) so that the
    ; installer can wait for it; it cannot remove itself then.
    ReadRegStr $0 HKCU "${DEINSTALLATION}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Deinstallieren.exe"
        ExecWait '"$0\Deinstallieren.exe" /S _?=$0'
        Delete "$0\Deinstallieren.exe"
        RMDir "$0"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${QUELLE}\*.*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zifferfall.exe" "" "$INSTDIR\zifferfall.exe" 0

    ; Listed under "Apps" (Settings) and "Programs and Features", for this user.
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${DEINSTALLATION}" "Publisher" "${HERSTELLER}"
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\zifferfall.exe,0"
    WriteRegStr HKCU "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${DEINSTALLATION}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKCU "${DEINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKCU "${DEINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKCU "${DEINSTALLATION}" "NoRepair" 1
    WriteRegDWORD HKCU "${DEINSTALLATION}" "EstimatedSize" ${GROESSE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; Only what the installer put there, so that nothing else in the folder is lost.
    !include "${DATEILISTE}"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${DEINSTALLATION}"
SectionEnd
