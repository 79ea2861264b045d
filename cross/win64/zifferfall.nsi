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

; A file that cannot be written is never skipped: the player may try again or stop, and without
; pages (/S) the installation stops.
AllowSkipFiles off

!insertmacro MUI_PAGE_WELCOME
; The licence before anything is installed. The GPL asks for no acceptance to use the program,
; so the page has "Weiter" where an EULA would have "Annehmen", and says so.
!define MUI_PAGE_HEADER_TEXT "Lizenz"
!define MUI_PAGE_HEADER_SUBTEXT "Zifferfall ist freie Software."
!define MUI_LICENSEPAGE_TEXT_TOP "Mit der Bild-ab-Taste lesen Sie den Rest der Lizenz."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Zifferfall ist freie Software unter der GNU General Public \
    License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version. Zum Benutzen müssen Sie \
    nichts annehmen; die Lizenz regelt, wie Sie es weitergeben und verändern dürfen."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${QUELLE}\Lizenzen\Zifferfall.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Installation fehlgeschlagen"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Zifferfall ist nicht vollständig installiert. \
    Führen Sie das Installationsprogramm noch einmal aus."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; (The page leaves these defined, unlike its other settings.)
!undef MUI_INSTFILESPAGE_ABORTHEADER_TEXT
!undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Deinstallation fehlgeschlagen"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Zifferfall ist nicht vollständig entfernt. \
    Führen Sie die Deinstallation noch einmal aus."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Exit codes: 0 done, 1 stopped because Zifferfall runs (nothing changed), 2 failed (something
; could not be written or removed; the page and the details say what).
!define BEENDET_SPIEL_LAEUFT 1
!define BEENDET_FEHLER 2

; Waits until no Zifferfall runs from the folder on the stack, asking the player to close it;
; "Abbrechen" (and /S, where nobody can answer) ends the installer or uninstaller at once, with
; nothing changed. A running program is found by its file: Windows does not let anyone open an
; .exe for writing while a process runs from it (and Wine keeps to that), whatever the program's
; window is called or whether it has one yet, and a copy of Zifferfall run from elsewhere (the
; portable zip) does not count. The file is opened without being changed ("a" keeps its bytes).
!macro SPIEL_GESCHLOSSEN PRAEFIX VORGANG
    Function ${PRAEFIX}spielGeschlossen
        Exch $R0
        Push $R1
        ${Do}
            ${IfNot} ${FileExists} "$R0\zifferfall.exe"
                ${Break}
            ${EndIf}
            ClearErrors
            FileOpen $R1 "$R0\zifferfall.exe" a
            ${IfNot} ${Errors}
                FileClose $R1
                ${Break}
            ${EndIf}
            ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Zifferfall läuft noch. \
                    Bitte beenden Sie das Spiel (zum Beispiel mit Strg+E) und klicken Sie dann \
                    auf „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ beendet die ${VORGANG}, ohne \
                    etwas zu verändern." /SD IDCANCEL IDCANCEL`
                DetailPrint "Abgebrochen: Zifferfall läuft noch."
                SetErrorLevel ${BEENDET_SPIEL_LAEUFT}
                Quit
            ${EndIf}
        ${Loop}
        Pop $R1
        Pop $R0
    FunctionEnd
!macroend
!insertmacro SPIEL_GESCHLOSSEN "" "Installation"
!insertmacro SPIEL_GESCHLOSSEN "un." "Deinstallation"

; Where NSIS itself stops (a file that cannot be written, "Abbrechen" or /S), the exit code is 2
; too, also with pages.
Function .onInstFailed
    SetErrorLevel ${BEENDET_FEHLER}
FunctionEnd

Function un.onUninstFailed
    SetErrorLevel ${BEENDET_FEHLER}
FunctionEnd

Section "Zifferfall"
    ; Nothing is touched while Zifferfall runs from the earlier installation or from the
    ; target folder: files in use could not be replaced, and the folder would hold two versions.
    ReadRegStr $0 HKCU "${DEINSTALLATION}" "InstallLocation"
    ${If} $0 != ""
        Push $0
        Call spielGeschlossen
    ${EndIf}
    Push $INSTDIR
    Call spielGeschlossen

    ; An earlier installation goes first, through its own uninstaller, which removes exactly
    ; the files that version installed: files this version no longer ships (a Qt plugin of
    ; another name) would otherwise stay and be loaded. It runs in place (_?=) so that the
    ; installer can wait for it and read its exit code; it cannot remove itself then. If it
    ; fails, nothing of this version has been written yet.
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Deinstallieren.exe"
        ClearErrors
        ExecWait '"$0\Deinstallieren.exe" /S _?=$0' $1
        ${If} ${Errors}
        ${OrIf} $1 != 0
            SetErrorLevel ${BEENDET_FEHLER}
            Abort "Die bisherige Version in „$0“ ließ sich nicht entfernen (Rückgabewert $1)."
        ${EndIf}
        ClearErrors
        Delete "$0\Deinstallieren.exe"
        ${If} ${Errors}
            SetErrorLevel ${BEENDET_FEHLER}
            Abort "„$0\Deinstallieren.exe“ ließ sich nicht löschen."
        ${EndIf}
        ; (Stays when the new version goes there too, or when it holds the player's own files.)
        RMDir "$0"
    ${EndIf}

    ; From here on a failure leaves the folder half written: a file another program holds
    ; (a virus scanner), a full or failing disk, the computer switched off. A file that cannot be
    ; written stops the installation at once (AllowSkipFiles off), and everything else sets the
    ; error flag checked at the end; either way it ends as failed, with exit code 2, never as
    ; done. The uninstaller and the entry under "Apps" are written first, so that such a folder
    ; is still known: running the installer again removes what this version put there and
    ; writes all of it anew, and uninstalling removes it.
    ClearErrors
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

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

    File /r "${QUELLE}\*.*"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zifferfall.exe" "" \
        "$INSTDIR\zifferfall.exe" 0
    ${If} ${Errors}
        SetErrorLevel ${BEENDET_FEHLER}
        Abort "Nicht alles ließ sich schreiben."
    ${EndIf}
SectionEnd

Var fehlgeschlagen

; The uninstaller's file list (cross/win64/installer) removes each file and folder with these:
; a file that stays is a failure; a folder that stays is one only while it is empty, since one
; holding the player's own files stays on purpose.
!macro DATEI_ENTFERNEN DATEI
    ClearErrors
    Delete "${DATEI}"
    ${If} ${Errors}
        DetailPrint "Nicht gelöscht: ${DATEI}"
        StrCpy $fehlgeschlagen 1
    ${EndIf}
!macroend
!define DateiEntfernen "!insertmacro DATEI_ENTFERNEN"

!macro ORDNER_ENTFERNEN ORDNER
    ClearErrors
    RMDir "${ORDNER}"
    ${If} ${Errors}
        Push "${ORDNER}"
        Call un.ordnerLeer
        Pop $R0
        ${If} $R0 == 1
            DetailPrint "Nicht gelöscht: ${ORDNER}"
            StrCpy $fehlgeschlagen 1
        ${Else}
            DetailPrint "Bleibt, da er fremde Dateien enthält: ${ORDNER}"
        ${EndIf}
    ${EndIf}
!macroend
!define OrdnerEntfernen "!insertmacro ORDNER_ENTFERNEN"

; 1 on the stack if the folder given there holds nothing (or is gone), else 0.
Function un.ordnerLeer
    Exch $R0
    Push $R1
    Push $R2
    Push $R3
    StrCpy $R2 1
    ClearErrors
    FindFirst $R1 $R3 "$R0\*.*"
    ${DoUntil} ${Errors}
        ${If} $R3 != "."
        ${AndIf} $R3 != ".."
            StrCpy $R2 0
            ${Break}
        ${EndIf}
        FindNext $R1 $R3
    ${Loop}
    FindClose $R1
    StrCpy $R0 $R2
    Pop $R3
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

Section "Uninstall"
    Push $INSTDIR
    Call un.spielGeschlossen

    ; Only what the installer put there, so that nothing else in the folder is lost.
    StrCpy $fehlgeschlagen 0
    !include "${DATEILISTE}"
    ${DateiEntfernen} "$SMPROGRAMS\${NAME}.lnk"
    ; What stayed can be removed by running the uninstaller again: it and its entry under
    ; "Apps" stay for that.
    ${If} $fehlgeschlagen != 0
        SetErrorLevel ${BEENDET_FEHLER}
        Abort "Nicht alles ließ sich löschen."
    ${EndIf}
    ; (Running in place, as from the installer, the uninstaller cannot delete itself: the
    ; installer does, and the folder goes with it.)
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${DEINSTALLATION}"
    ClearErrors
    ReadRegStr $R0 HKCU "${DEINSTALLATION}" "InstallLocation"
    ${IfNot} ${Errors}
        SetErrorLevel ${BEENDET_FEHLER}
        Abort "Der Eintrag unter „Apps“ ließ sich nicht entfernen."
    ${EndIf}
SectionEnd
