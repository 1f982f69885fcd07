<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AtomicSave</name>
    <message>
        <source>it is %1, not a regular file, and is left as it is</source>
        <translation>Es ist %1, keine normale Datei, und bleibt unverändert</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation>Nur %1 von %2 Bytes konnten geschrieben werden; der Datenträger ist vielleicht voll</translation>
    </message>
    <message>
        <source>the file was replaced, but its folder could not be written to the disk: %1</source>
        <translation>Die Datei wurde ersetzt, aber ihr Ordner konnte nicht auf den Datenträger geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>%1 kann nicht gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>ClipboardImage</name>
    <message>
        <source>The clipboard holds no picture</source>
        <translation>Die Zwischenablage enthält kein Bild</translation>
    </message>
    <message>
        <source>The clipboard&apos;s picture cannot be read: %1</source>
        <translation>Das Bild in der Zwischenablage kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The clipboard&apos;s picture cannot be read</source>
        <translation>Das Bild in der Zwischenablage kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The clipboard&apos;s picture is empty</source>
        <translation>Das Bild in der Zwischenablage ist leer</translation>
    </message>
    <message>
        <source>the picture takes at least %1 bytes; at most %2 are read</source>
        <translation>Das Bild umfasst mindestens %1 Bytes; gelesen werden höchstens %2</translation>
    </message>
    <message>
        <source>the picture takes %1 bytes; at most %2 are read</source>
        <translation>Das Bild umfasst %1 Bytes; gelesen werden höchstens %2</translation>
    </message>
    <message>
        <source>the program holding the clipboard did not hand the picture over</source>
        <translation>Das Programm, dem die Zwischenablage gehört, hat das Bild nicht übergeben</translation>
    </message>
    <message>
        <source>the program holding the clipboard handed over something other than the picture&apos;s bytes</source>
        <translation>Das Programm, dem die Zwischenablage gehört, hat etwas anderes als die Daten des Bildes übergeben</translation>
    </message>
    <message>
        <source>the program holding the clipboard did not hand the picture over within %1 seconds</source>
        <translation>Das Programm, dem die Zwischenablage gehört, hat das Bild nicht innerhalb von %1 Sekunden übergeben</translation>
    </message>
    <message>
        <source>the program holding the clipboard closed before it handed the picture over</source>
        <translation>Das Programm, dem die Zwischenablage gehört, wurde beendet, bevor es das Bild übergeben hat</translation>
    </message>
    <message>
        <source>the connection to the display was lost</source>
        <translation>Die Verbindung zum Bildschirm ist abgebrochen</translation>
    </message>
</context>
<context>
    <name>ExportIndex</name>
    <message>
        <source>is not an index written by export</source>
        <translation>ist kein Index, den ein Export geschrieben hat</translation>
    </message>
    <message>
        <source>lists an item that is not a drawing or note file in its folder: &quot;%1&quot;</source>
        <translation>nennt einen Eintrag, der keine Zeichnungs- oder Notizdatei in seinem Ordner ist: „%1“</translation>
    </message>
    <message>
        <source>lists %1 items, more than the %2 a model file holds</source>
        <translation>nennt %1 Einträge, mehr als die %2, die eine Modelldatei fasst</translation>
    </message>
    <message>
        <source>lists %1 items; with the others given or already there (%2) that is more than the %3 a model file holds</source>
        <translation>nennt %1 Einträge; mit den übrigen angegebenen oder schon vorhandenen (%2) sind das mehr als die %3, die eine Modelldatei fasst</translation>
    </message>
    <message>
        <source>gives %1 a name with a NUL character, where the name would end</source>
        <translation>gibt %1 einen Namen mit einem NUL-Zeichen, an dem der Name enden würde</translation>
    </message>
    <message>
        <source>gives %1 a text with a NUL character, where the note would end</source>
        <translation>gibt %1 einen Text mit einem NUL-Zeichen, an dem die Notiz enden würde</translation>
    </message>
</context>
<context>
    <name>ItemFiles</name>
    <message>
        <source>%1 is a link leading outside its folder; only files in the folder are read</source>
        <translation>%1 ist ein Link aus seinem Ordner heraus; nur Dateien im Ordner werden gelesen</translation>
    </message>
    <message>
        <source>%1 is a folder without the %2 that export writes</source>
        <translation>%1 ist ein Ordner ohne die %2, die ein Export schreibt</translation>
    </message>
    <message>
        <source>%1 is not a plain file; it is not replaced</source>
        <translation>%1 ist keine normale Datei; sie wird nicht ersetzt</translation>
    </message>
    <message>
        <source>%1 is the model file itself; export never writes over the file it reads</source>
        <translation>%1 ist die Modelldatei selbst; ein Export überschreibt nie die Datei, die er liest</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 ist schon vorhanden</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1 as a picture: %2</source>
        <translation>%1 kann nicht als Bild gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1 as a note: %2</source>
        <translation>%1 kann nicht als Notiz gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: there is not enough memory for it</source>
        <translation>%1 kann nicht gelesen werden: Der Speicher reicht dafür nicht</translation>
    </message>
    <message>
        <source>%1 files are given, more than the %2 items a model file holds</source>
        <translation>%1 Dateien sind angegeben, mehr als die %2 Einträge, die eine Modelldatei fasst</translation>
    </message>
    <message>
        <source>%1 files are given; with the items already there (%2) that is more than the %3 a model file holds</source>
        <translation>%1 Dateien sind angegeben; mit den schon vorhandenen Einträgen (%2) sind das mehr als die %3, die eine Modelldatei fasst</translation>
    </message>
    <message>
        <source>Cannot read %1: a file name ends at its NUL character</source>
        <translation>%1 kann nicht gelesen werden: ein Dateiname endet an seinem NUL-Zeichen</translation>
    </message>
</context>
<context>
    <name>PictureDecode</name>
    <message>
        <source>the picture is %1 x %2 pixels, %3</source>
        <translation>Das Bild hat %1 x %2 Pixel, %3</translation>
    </message>
    <message>
        <source>the picture holds no bytes</source>
        <translation>Das Bild enthält keine Daten</translation>
    </message>
    <message>
        <source>the picture takes %1 bytes; at most %2 are read</source>
        <translation>Das Bild umfasst %1 Bytes; gelesen werden höchstens %2</translation>
    </message>
    <message>
        <source>the bytes are not a picture in a format this program reads</source>
        <translation>Die Daten sind kein Bild in einem Format, das dieses Programm liest</translation>
    </message>
    <message>
        <source>pictures in %1 format are not read</source>
        <translation>Bilder im Format %1 werden nicht gelesen</translation>
    </message>
    <message>
        <source>the picture is empty</source>
        <translation>Das Bild ist leer</translation>
    </message>
    <message>
        <source>more than is decoded at once</source>
        <translation>mehr als auf einmal dekodiert wird</translation>
    </message>
    <message>
        <source>wider than a PNG of this colour depth may be</source>
        <translation>breiter, als ein PNG-Bild dieser Farbtiefe sein darf</translation>
    </message>
    <message>
        <source>too large for an interlaced PNG; save it without interlacing</source>
        <translation>zu groß für ein PNG-Bild mit Zeilensprung; speichern Sie es ohne Zeilensprung</translation>
    </message>
    <message>
        <source>the PNG cannot be read (%1)</source>
        <translation>Das PNG-Bild kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the %1 picture cannot be read (%2)</source>
        <translation>Das %1-Bild kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>longer on a side than is decoded at once</source>
        <translation>an einer Seite länger als auf einmal dekodiert wird</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>PDB Files (*.pdb);;All Files (*)</source>
        <translation>PDB-Dateien (*.pdb);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Pictures (%1);;All Files (*)</source>
        <translation>Bilder (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Export Text</source>
        <translation>Text exportieren</translation>
    </message>
    <message>
        <source>PNG Pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
</context>
<context>
    <name>RegularFiles</name>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>Es ist %1, keine normale Datei</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>Es ist ein Link</translation>
    </message>
    <message>
        <source>it takes %1 bytes; at most %2 are read</source>
        <translation>Sie umfasst %1 Bytes; gelesen werden höchstens %2</translation>
    </message>
    <message>
        <source>there is not enough memory to read its %1 bytes</source>
        <translation>Der Speicher reicht nicht, um ihre %1 Bytes zu lesen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it is a link, and a write would put a new file in the place of the file it leads to</source>
        <translation>Es ist ein Link, und ein Schreiben würde die Datei, zu der er führt, durch eine neue ersetzen</translation>
    </message>
    <message>
        <source>it takes %1 bytes; a settings file takes at most %2</source>
        <translation>Sie umfasst %1 Bytes; eine Einstellungsdatei umfasst höchstens %2</translation>
    </message>
    <message>
        <source>The settings file %1 is not used: %2.

The files opened last and the options chosen are not remembered while it is so.</source>
        <translation>Die Einstellungsdatei %1 wird nicht benutzt: %2.

Die zuletzt geöffneten Dateien und die gewählten Optionen werden nicht gespeichert, solange das so ist.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read: %2.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The settings file %1 is not UTF-8 text (byte %2 at byte offset %3): the files it names are not opened from it, since another file could be opened in their place.</source>
        <translation>Die Einstellungsdatei %1 ist kein UTF-8-Text (Byte %2 an Byte-Position %3): Die Dateien, die sie nennt, werden nicht aus ihr geöffnet, da an ihrer Stelle eine andere Datei geöffnet werden könnte.</translation>
    </message>
</context>
<context>
    <name>StoreErrorText</name>
    <message>
        <source>Not a Quillo File</source>
        <translation>Keine Quillo-Datei</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Unable to Replace Image</source>
        <translation>Bild kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>Cannot save %1 entries: a model file holds at most %2</source>
        <translation>%1 Einträge können nicht gespeichert werden: Eine Modelldatei fasst höchstens %2</translation>
    </message>
    <message>
        <source>Cannot save a model file without a name</source>
        <translation>Eine Modelldatei ohne Namen kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot save: the model file would be larger than 4 GB</source>
        <translation>Speichern nicht möglich: Die Modelldatei wäre größer als 4 GB</translation>
    </message>
    <message>
        <source>The names and texts of a document cannot exceed 4 GB</source>
        <translation>Die Namen und Texte eines Dokuments dürfen 4 GB nicht überschreiten</translation>
    </message>
    <message>
        <source>a drawing database (kind 1)</source>
        <translation>eine Zeichnungsdatenbank (Art 1)</translation>
    </message>
    <message>
        <source>a drawing model file (kind 2)</source>
        <translation>eine Zeichnungsmodelldatei (Art 2)</translation>
    </message>
    <message>
        <source>a mixed model file (kind 3)</source>
        <translation>eine gemischte Modelldatei (Art 3)</translation>
    </message>
    <message>
        <source>a note model file (kind 4)</source>
        <translation>eine Notizmodelldatei (Art 4)</translation>
    </message>
    <message>
        <source>a model file of unknown kind</source>
        <translation>eine Modelldatei unbekannter Art</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>Speichern als %1 nicht möglich</translation>
    </message>
    <message>
        <source>Entry %1 is a drawing, which %2 cannot hold</source>
        <translation>Eintrag %1 ist eine Zeichnung, die %2 nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>Entry %1 is a note, which %2 cannot hold</source>
        <translation>Eintrag %1 ist eine Notiz, die %2 nicht aufnehmen kann</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Quillo Template Editor</source>
        <translation>Über Quillo Template Editor</translation>
    </message>
    <message>
        <source>Quillo Template Editor picture</source>
        <translation>Quillo Template Editor – Bild</translation>
    </message>
    <message>
        <source>Quillo Template Editor</source>
        <translation>Quillo Template Editor</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright ©</source>
        <translation>Copyright ©</translation>
    </message>
    <message>
        <source>Link to %1</source>
        <translation>Link zu %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Pictures, Texts and Exported Folders (%1);;All Files (*)</source>
        <translation>Bilder, Texte und exportierte Ordner (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message numerus="yes">
        <source>(%n more lines under Show Details)</source>
        <translation>
            <numerusform>(%n weitere Zeile unter Details)</numerusform>
            <numerusform>(%n weitere Zeilen unter Details)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TDrawingCanvas</name>
    <message>
        <source>Pencil</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>TDrawingEditor</name>
    <message>
        <source>%1 – Edit Drawing</source>
        <translation>%1 – Zeichnung bearbeiten</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Zeichenfläche</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>D&amp;eselect</source>
        <translation>Auswahl auf&amp;heben</translation>
    </message>
    <message>
        <source>&amp;Pencil</source>
        <translation>&amp;Stift</translation>
    </message>
    <message>
        <source>&amp;Eraser</source>
        <translation>&amp;Radierer</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>Re&amp;chteck</translation>
    </message>
    <message>
        <source>&amp;Fill</source>
        <translation>&amp;Füllen</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswahl</translation>
    </message>
    <message>
        <source>Fill Across &amp;Corners</source>
        <translation>Über Ec&amp;ken füllen</translation>
    </message>
    <message>
        <source>&amp;Mirror Left and Right</source>
        <translation>L&amp;inks und rechts spiegeln</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>L&amp;eeren</translation>
    </message>
    <message>
        <source>Flip &amp;Horizontal</source>
        <translation>&amp;Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip &amp;Vertical</source>
        <translation>&amp;Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Shift &amp;Left</source>
        <translation>Nach &amp;links schieben</translation>
    </message>
    <message>
        <source>Shift Ri&amp;ght</source>
        <translation>Nach &amp;rechts schieben</translation>
    </message>
    <message>
        <source>Shift &amp;Up</source>
        <translation>Nach &amp;oben schieben</translation>
    </message>
    <message>
        <source>Shift &amp;Down</source>
        <translation>Nach &amp;unten schieben</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit in Window</source>
        <translation>In Fenster &amp;einpassen</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Raster</translation>
    </message>
    <message>
        <source>Show &amp;Changes</source>
        <translation>&amp;Änderungen zeigen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation>B&amp;ild</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>History and view</source>
        <translation>Verlauf und Ansicht</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Drawing at actual size</source>
        <translation>Zeichnung in Originalgröße</translation>
    </message>
    <message>
        <source>Drawing at twice the size</source>
        <translation>Zeichnung in doppelter Größe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>OK (Ctrl+Enter)</source>
        <translation>OK (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>left button white, right black</source>
        <translation>linke Taste weiß, rechte schwarz</translation>
    </message>
    <message>
        <source>left button black, right white</source>
        <translation>linke Taste schwarz, rechte weiß</translation>
    </message>
    <message>
        <source>Pixel %1</source>
        <translation>Pixel %1</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>Discard the changes to this drawing?</source>
        <translation>Änderungen an dieser Zeichnung verwerfen?</translation>
    </message>
    <message>
        <source>Ell&amp;ipse</source>
        <translation>&amp;Ellipse</translation>
    </message>
    <message>
        <source>Pi&amp;xel-Perfect Strokes</source>
        <translation>&amp;Pixelgenaue Striche</translation>
    </message>
    <message>
        <source>Filled S&amp;hapes</source>
        <translation>&amp;Gefüllte Formen</translation>
    </message>
    <message>
        <source>&amp;Import Picture...</source>
        <translation>Bild i&amp;mportieren...</translation>
    </message>
    <message>
        <source>I&amp;nvert</source>
        <translation>&amp;Invertieren</translation>
    </message>
    <message>
        <source>R&amp;otate 180°</source>
        <translation>Um 180° &amp;drehen</translation>
    </message>
    <message>
        <source>Previews</source>
        <translation>Vorschauen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>Undo or Redo, then the step it takes back or makes again</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <comment>Undo or Redo, the step, the key</comment>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Shift Left</source>
        <translation>Nach links schieben</translation>
    </message>
    <message>
        <source>Shift Right</source>
        <translation>Nach rechts schieben</translation>
    </message>
    <message>
        <source>Shift Up</source>
        <translation>Nach oben schieben</translation>
    </message>
    <message>
        <source>Shift Down</source>
        <translation>Nach unten schieben</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>Te&amp;xt</translation>
    </message>
    <message>
        <source>Mirror Top an&amp;d Bottom</source>
        <translation>&amp;Oben und unten spiegeln</translation>
    </message>
    <message>
        <source>&amp;Bold Text</source>
        <translation>Fett&amp;druck</translation>
    </message>
    <message>
        <source>&amp;Align Left</source>
        <translation>Links&amp;bündig</translation>
    </message>
    <message>
        <source>Align Ce&amp;ntre</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Align Ri&amp;ght</source>
        <translation>Rechtsbü&amp;ndig</translation>
    </message>
    <message>
        <source>F&amp;ont</source>
        <translation>Sc&amp;hrift</translation>
    </message>
    <message>
        <source>The Text tool has no font &quot;%1&quot; (named in the settings file); it uses %2.</source>
        <translation>Das Textwerkzeug hat keine Schrift „%1“ (in der Einstellungsdatei genannt); es nimmt %2.</translation>
    </message>
    <message>
        <source>&amp;Tiny</source>
        <translation>&amp;Winzig</translation>
    </message>
    <message>
        <source>&amp;Fixed Width</source>
        <translation>&amp;Feste Breite</translation>
    </message>
    <message>
        <source>T&amp;itle</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Rotate 90° L&amp;eft</source>
        <translation>Um 90° nach lin&amp;ks drehen</translation>
    </message>
    <message>
        <source>Rotate 90° &amp;Right</source>
        <translation>Um 90° nach re&amp;chts drehen</translation>
    </message>
    <message>
        <source>Text Options</source>
        <translation>Textoptionen</translation>
    </message>
    <message>
        <source>Bo&amp;dy Text</source>
        <translation>F&amp;ließtext</translation>
    </message>
    <message>
        <source>Text: %1, bold</source>
        <translation>Text: %1, fett</translation>
    </message>
    <message>
        <source>Text: %1</source>
        <translation>Text: %1</translation>
    </message>
    <message>
        <source>&amp;Lines...</source>
        <translation>&amp;Linien...</translation>
    </message>
    <message>
        <source>&amp;Grid...</source>
        <translation>&amp;Raster...</translation>
    </message>
    <message>
        <source>&amp;Dots...</source>
        <translation>&amp;Punkte...</translation>
    </message>
    <message>
        <source>&amp;Checklist...</source>
        <translation>&amp;Checkliste...</translation>
    </message>
    <message>
        <source>C&amp;alendar...</source>
        <translation>&amp;Kalender...</translation>
    </message>
    <message>
        <source>&amp;Frames...</source>
        <translation>Ra&amp;hmen...</translation>
    </message>
    <message>
        <source>In&amp;sert</source>
        <translation>Vorlage ein&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Solid</source>
        <translation>&amp;Voll</translation>
    </message>
    <message>
        <source>Grey &amp;12.5 %</source>
        <translation>Grau &amp;12,5 %</translation>
    </message>
    <message>
        <source>Grey &amp;25 %</source>
        <translation>Grau &amp;25 %</translation>
    </message>
    <message>
        <source>Grey &amp;50 %</source>
        <translation>Grau &amp;50 %</translation>
    </message>
    <message>
        <source>Grey &amp;75 %</source>
        <translation>Grau &amp;75 %</translation>
    </message>
    <message>
        <source>&amp;Horizontal Hatching</source>
        <translation>&amp;Waagrecht schraffiert</translation>
    </message>
    <message>
        <source>&amp;Diagonal Hatching</source>
        <translation>&amp;Schräg schraffiert</translation>
    </message>
    <message>
        <source>D&amp;ots</source>
        <translation>&amp;Punkte</translation>
    </message>
    <message>
        <source>&amp;Checks</source>
        <translation>&amp;Karos</translation>
    </message>
    <message>
        <source>Paste &amp;in Place</source>
        <translation>An &amp;gleicher Stelle einfügen</translation>
    </message>
    <message>
        <source>Repe&amp;at...</source>
        <translation>Wie&amp;derholen...</translation>
    </message>
    <message>
        <source>Transparent &amp;White</source>
        <translation>Transparentes &amp;Weiß</translation>
    </message>
    <message>
        <source>Swap Colo&amp;urs</source>
        <translation>Farben &amp;tauschen</translation>
    </message>
    <message>
        <source>S&amp;quare Brush</source>
        <translation>&amp;Quadratischer Pinsel</translation>
    </message>
    <message>
        <source>&amp;Round Brush</source>
        <translation>&amp;Runder Pinsel</translation>
    </message>
    <message>
        <source>&amp;Smaller Brush</source>
        <translation>&amp;Kleinerer Pinsel</translation>
    </message>
    <message>
        <source>&amp;Larger Brush</source>
        <translation>&amp;Größerer Pinsel</translation>
    </message>
    <message>
        <source>Grid &amp;Spacing...</source>
        <translation>Raster&amp;weite...</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>Am Raster &amp;ausrichten</translation>
    </message>
    <message>
        <source>Ali&amp;gnment</source>
        <translation>Ausrichtu&amp;ng</translation>
    </message>
    <message>
        <source>Brush Si&amp;ze and Shape</source>
        <translation>Pinselgröße und -for&amp;m</translation>
    </message>
    <message>
        <source>P&amp;attern</source>
        <translation>M&amp;uster</translation>
    </message>
    <message>
        <source>%1: %2 px round brush</source>
        <translation>%1: runder Pinsel, %2 px</translation>
    </message>
    <message>
        <source>%1: %2 px square brush</source>
        <translation>%1: quadratischer Pinsel, %2 px</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <comment>a shape&apos;s or selection&apos;s width and height in pixels</comment>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopien:</translation>
    </message>
    <message>
        <source>Step &amp;across:</source>
        <translation>Schritt nach &amp;rechts:</translation>
    </message>
    <message>
        <source>Step &amp;down:</source>
        <translation>Schritt nach &amp;unten:</translation>
    </message>
    <message>
        <source>Grid Spacing</source>
        <translation>Rasterweite</translation>
    </message>
    <message>
        <source>&amp;Stronger lines every:</source>
        <translation>&amp;Kräftige Linien alle:</translation>
    </message>
    <message>
        <source>&amp;1 px</source>
        <translation>&amp;1 px</translation>
    </message>
    <message>
        <source>&amp;2 px</source>
        <translation>&amp;2 px</translation>
    </message>
    <message>
        <source>&amp;3 px</source>
        <translation>&amp;3 px</translation>
    </message>
    <message>
        <source>&amp;4 px</source>
        <translation>&amp;4 px</translation>
    </message>
    <message>
        <source>&amp;5 px</source>
        <translation>&amp;5 px</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quillo Template Editor: views and edits Quillo model files.</source>
        <translation>Quillo Template Editor: zeigt und bearbeitet Quillo-Modelldateien.</translation>
    </message>
    <message>
        <source>A Quillo model file to open.</source>
        <translation>Die zu öffnende Quillo-Modelldatei.</translation>
    </message>
    <message>
        <source>Quillo Template Editor</source>
        <translation>Quillo Template Editor</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Add Drawing</source>
        <translation>Zeichnung hinzufügen</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Delete Selected Item</source>
        <translation>Ausgewählten Eintrag löschen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>New &amp;Drawing</source>
        <translation>Neue &amp;Zeichnung</translation>
    </message>
    <message>
        <source>New &amp;Note</source>
        <translation>Neue &amp;Notiz</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Dupli&amp;cate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Wei&amp;tersuchen</translation>
    </message>
    <message>
        <source>&amp;Edit Drawing...</source>
        <translation>Zeichnung &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Getting Started</source>
        <translation>&amp;Erste Schritte</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>New Drawing</source>
        <translation>Neue Zeichnung</translation>
    </message>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Se&amp;lect All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>E&amp;xport Picture...</source>
        <translation>Bild e&amp;xportieren...</translation>
    </message>
    <message>
        <source>E&amp;xport Text...</source>
        <translation>Text e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>&amp;Eintrag</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Drawing or note</source>
        <translation>Zeichnung oder Notiz</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Notiztext</translation>
    </message>
    <message>
        <source>Drawings and notes</source>
        <translation>Zeichnungen und Notizen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>For more PalmPilot tools, visit %1</source>
        <translation>Weitere PalmPilot-Programme: %1</translation>
    </message>
    <message>
        <source>Link to %1</source>
        <translation>Link zu %1</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>Cut &quot;%1&quot;</source>
        <translation>„%1“ ausschneiden</translation>
    </message>
    <message>
        <source>Paste &quot;%1&quot;</source>
        <translation>In „%1“ einfügen</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>%1 is no longer there. It was taken off the list of recent files.</source>
        <translation>%1 ist nicht mehr vorhanden. Die Datei wurde aus der Liste der zuletzt geöffneten Dateien entfernt.</translation>
    </message>
    <message>
        <source>Discard Changes and Open a Different File?</source>
        <translation>Änderungen verwerfen und eine andere Datei öffnen?</translation>
    </message>
    <message>
        <source>You have opened a built-in Quillo database file.</source>
        <translation>Sie haben eine der eigenen Datenbankdateien von Quillo geöffnet.</translation>
    </message>
    <message>
        <source>You can not change this file.</source>
        <translation>Diese Datei können Sie nicht ändern.</translation>
    </message>
    <message>
        <source>You will be able to save with a different file name.</source>
        <translation>Sie können sie unter einem anderen Dateinamen speichern.</translation>
    </message>
    <message>
        <source>This file ends early: some of its items could not be read whole.</source>
        <translation>Diese Datei endet vorzeitig: Einige Einträge konnten nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>Incomplete items: %1. They keep what the file holds; the missing part of a drawing is white.</source>
        <translation>Unvollständige Einträge: %1. Sie behalten, was die Datei enthält; der fehlende Teil einer Zeichnung ist weiß.</translation>
    </message>
    <message>
        <source>Missing items: %1.</source>
        <translation>Fehlende Einträge: %1.</translation>
    </message>
    <message>
        <source>Discard Changes and Start a New File?</source>
        <translation>Änderungen verwerfen und eine neue Datei beginnen?</translation>
    </message>
    <message>
        <source>This file keeps names of at most 16 characters. These names will be cut:</source>
        <translation>Diese Datei speichert Namen mit höchstens 16 Zeichen. Diese Namen werden gekürzt:</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 is the name of one of Quillo&apos;s own databases on the handheld, which must not be replaced. Choose a different file name.</source>
        <translation>%1 ist der Name einer von Quillos eigenen Datenbanken auf dem Handheld, die nicht ersetzt werden darf. Wählen Sie einen anderen Dateinamen.</translation>
    </message>
    <message>
        <source>Save changes to the new document before closing?</source>
        <translation>Änderungen am neuen Dokument vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Save changes to %1 before closing?</source>
        <translation>Änderungen an %1 vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <translation>„%1“ löschen</translation>
    </message>
    <message>
        <source>Edit Drawing &quot;%1&quot;</source>
        <translation>Zeichnung „%1“ bearbeiten</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot;</source>
        <translation>„%1“ umbenennen</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot;</source>
        <translation>„%1“ verschieben</translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation>%1 Kopie</translation>
    </message>
    <message>
        <source>Duplicate &quot;%1&quot;</source>
        <translation>„%1“ duplizieren</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find an item whose name holds:</source>
        <translation>Eintrag suchen, dessen Name dies enthält:</translation>
    </message>
    <message>
        <source>No name holds &quot;%1&quot;</source>
        <translation>Kein Name enthält „%1“</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>Undo or Redo, then the step it takes back or makes again</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Edit &quot;%1&quot;</source>
        <translation>„%1“ bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Import &quot;%1&quot;</source>
        <translation>„%1“ importieren</translation>
    </message>
    <message numerus="yes">
        <source>Import %n Items</source>
        <translation>
            <numerusform>%n Eintrag importieren</numerusform>
            <numerusform>%n Einträge importieren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere Datei</numerusform>
            <numerusform>und %n weitere Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Not imported:</source>
        <translation>Nicht importiert:</translation>
    </message>
    <message>
        <source>The folder %1 holds files of an earlier export. Replace them?</source>
        <translation>Der Ordner %1 enthält Dateien eines früheren Exports. Ersetzen?</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>One file at a time, not &quot;%1&quot; too.</source>
        <translation>Nur eine Datei auf einmal, nicht auch „%1“.</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Export &amp;Picture...</source>
        <translation>Bild e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export &amp;Text...</source>
        <translation>&amp;Text exportieren...</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message numerus="yes">
        <source>The text held %n NUL character(s), which a note cannot hold: the note would end at the first. They were left out.</source>
        <translation>
            <numerusform>Der Text enthielt %n NUL-Zeichen, das eine Notiz nicht fassen kann: die Notiz würde dort enden. Es wurde weggelassen.</numerusform>
            <numerusform>Der Text enthielt %n NUL-Zeichen, die eine Notiz nicht fassen kann: die Notiz würde am ersten enden. Sie wurden weggelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not UTF-8; the editor takes file names in UTF-8 only, so that a file is never read or written under another name.</source>
        <translation>„%1“ ist kein UTF-8; der Editor nimmt Dateinamen nur in UTF-8 an, damit nie eine Datei unter einem anderen Namen gelesen oder geschrieben wird.</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Items</source>
        <translation><numerusform>%n Eintrag löschen</numerusform><numerusform>%n Einträge löschen</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Move %n Items</source>
        <translation><numerusform>%n Eintrag verschieben</numerusform><numerusform>%n Einträge verschieben</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Duplicate %n Items</source>
        <translation><numerusform>%n Eintrag duplizieren</numerusform><numerusform>%n Einträge duplizieren</numerusform></translation>
    </message>
    <message>
        <source>&amp;Thumbnails</source>
        <translation>&amp;Miniaturen</translation>
    </message>
    <message>
        <source>T&amp;ree</source>
        <translation>&amp;Baum</translation>
    </message>
    <message>
        <source>&amp;Smaller Thumbnails</source>
        <translation>&amp;Kleinere Miniaturen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Thumbnails of the drawings and notes</source>
        <translation>Miniaturen der Zeichnungen und Notizen</translation>
    </message>
</context>
<context>
    <name>TGeneratorDialog</name>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The locale name of this translation&apos;s language: a calendar&apos;s month and weekday names are taken in it</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>Into the selection, %1 × %2 pixels</source>
        <translation>In die Auswahl, %1 × %2 Pixel</translation>
    </message>
    <message>
        <source>Into the whole drawing, %1 × %2 pixels</source>
        <translation>In die ganze Zeichnung, %1 × %2 Pixel</translation>
    </message>
    <message>
        <source> px</source>
        <comment>pixels, after a number</comment>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Spacing:</source>
        <translation>&amp;Abstand:</translation>
    </message>
    <message>
        <source>&amp;First line at row:</source>
        <translation>&amp;Erste Linie in Zeile:</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>&amp;Linker Rand:</translation>
    </message>
    <message>
        <source>&amp;Right margin:</source>
        <translation>&amp;Rechter Rand:</translation>
    </message>
    <message>
        <source>S&amp;tyle:</source>
        <translation>&amp;Stil:</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Durchgezogen</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Gepunktet</translation>
    </message>
    <message>
        <source>Dashed</source>
        <translation>Gestrichelt</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>Z&amp;eilen:</translation>
    </message>
    <message>
        <source>An outer &amp;frame</source>
        <translation>Ein äußerer &amp;Rahmen</translation>
    </message>
    <message>
        <source>First dot at &amp;column:</source>
        <translation>Erster Punkt in &amp;Spalte:</translation>
    </message>
    <message>
        <source>First dot at &amp;row:</source>
        <translation>Erster Punkt in &amp;Zeile:</translation>
    </message>
    <message>
        <source>&amp;Box size:</source>
        <translation>&amp;Kästchengröße:</translation>
    </message>
    <message>
        <source>A &amp;line to write on in each row</source>
        <translation>Eine &amp;Schreiblinie in jeder Zeile</translation>
    </message>
    <message>
        <source>&amp;Month:</source>
        <translation>&amp;Monat:</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>&amp;Weeks start on:</source>
        <translation>&amp;Wochen beginnen am:</translation>
    </message>
    <message>
        <source>Weekday &amp;names:</source>
        <translation>Wochentags&amp;namen:</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schrift:</translation>
    </message>
    <message>
        <source>The month and year as a &amp;title</source>
        <translation>Monat und Jahr als &amp;Titel</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a calendar&apos;s title: the month&apos;s name, the year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>&amp;Gap:</source>
        <translation>&amp;Abstand:</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>&amp;Rows × columns:</source>
        <translation>Z&amp;eilen × Spalten:</translation>
    </message>
    <message>
        <source>Cell width</source>
        <translation>Zellenbreite</translation>
    </message>
    <message>
        <source>Cell height</source>
        <translation>Zellenhöhe</translation>
    </message>
    <message>
        <source>Cell &amp;size:</source>
        <translation>Zellen&amp;größe:</translation>
    </message>
    <message>
        <source>A &amp;header row, high:</source>
        <translation>Eine &amp;Kopfzeile, hoch:</translation>
    </message>
    <message>
        <source>Header row height</source>
        <translation>Höhe der Kopfzeile</translation>
    </message>
    <message>
        <source>A header col&amp;umn, wide:</source>
        <translation>Eine Kop&amp;fspalte, breit:</translation>
    </message>
    <message>
        <source>Header column width</source>
        <translation>Breite der Kopfspalte</translation>
    </message>
    <message>
        <source>A &amp;caption under a rule, high:</source>
        <translation>Eine &amp;Bildunterschrift unter einer Linie, hoch:</translation>
    </message>
    <message>
        <source>Caption height</source>
        <translation>Höhe der Bildunterschrift</translation>
    </message>
    <message>
        <source>&amp;Divide by:</source>
        <translation>&amp;Teilen nach:</translation>
    </message>
    <message>
        <source>Rows and columns</source>
        <translation>Zeilen und Spalten</translation>
    </message>
    <message>
        <source>Cell size</source>
        <translation>Zellengröße</translation>
    </message>
</context>
<context>
    <name>THelpScreen</name>
    <message>
        <source>:/GettingStarted.txt</source>
        <comment>the file of the getting-started text in this language</comment>
        <translation>:/GettingStarted_de.txt</translation>
    </message>
    <message>
        <source>Template Editor Help</source>
        <translation>Hilfe zum Template Editor</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TImportPictureDialog</name>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Bayer 4 × 4</source>
        <translation>Bayer 4 × 4</translation>
    </message>
    <message>
        <source>Bayer 8 × 8</source>
        <translation>Bayer 8 × 8</translation>
    </message>
    <message>
        <source>Floyd–Steinberg</source>
        <translation>Floyd–Steinberg</translation>
    </message>
    <message>
        <source>Atkinson</source>
        <translation>Atkinson</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>&amp;Placement:</source>
        <translation>&amp;Platzierung:</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>Fit inside</source>
        <translation>Ganz einpassen</translation>
    </message>
    <message>
        <source>Fill (drag a result to move the crop)</source>
        <translation>Füllen (ein Ergebnis ziehen verschiebt den Ausschnitt)</translation>
    </message>
    <message>
        <source>Top-left corner, unscaled</source>
        <translation>Obere linke Ecke, nicht skaliert</translation>
    </message>
    <message>
        <source>Into the &amp;whole drawing</source>
        <translation>In die &amp;ganze Zeichnung</translation>
    </message>
    <message>
        <source>Into the s&amp;election</source>
        <translation>In die &amp;Auswahl</translation>
    </message>
    <message>
        <source>&amp;Brightness</source>
        <translation>&amp;Helligkeit</translation>
    </message>
    <message>
        <source>&amp;Contrast</source>
        <translation>&amp;Kontrast</translation>
    </message>
    <message>
        <source>&amp;Gamma</source>
        <translation>Ga&amp;mma</translation>
    </message>
    <message>
        <source>&amp;Threshold</source>
        <translation>&amp;Schwellenwert</translation>
    </message>
    <message>
        <source>%1 result</source>
        <translation>Ergebnis %1</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>Import settings and results</source>
        <translation>Einstellungen und Ergebnisse des Imports</translation>
    </message>
</context>
<context>
    <name>TItemModel</name>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>TNumbersDialog</name>
    <message>
        <source> px</source>
        <comment>pixels, after a number</comment>
        <translation> px</translation>
    </message>
</context>
<context>
    <name>TPictureChoiceDialog</name>
    <message>
        <source>Placement</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Import Pictures</source>
        <translation>Bilder importieren</translation>
    </message>
    <message>
        <source>&amp;Placement:</source>
        <translation>&amp;Platzierung:</translation>
    </message>
    <message>
        <source>&amp;Method:</source>
        <translation>&amp;Verfahren:</translation>
    </message>
    <message>
        <source>How pictures become drawings:</source>
        <translation>So werden Bilder zu Zeichnungen:</translation>
    </message>
</context>
<context>
    <name>TUrlLabel</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>a NUL character at byte offset %1, where a note would end</source>
        <translation>ein NUL-Zeichen an Byte-Position %1, wo eine Notiz enden würde</translation>
    </message>
    <message>
        <source>not UTF-8 text: byte %1 at byte offset %2</source>
        <translation>kein UTF-8-Text: Byte %1 an Byte-Position %2</translation>
    </message>
    <message>
        <source>UTF-16 text cut off inside a character at byte offset %1</source>
        <translation>UTF-16-Text mitten in einem Zeichen abgeschnitten, an Byte-Position %1</translation>
    </message>
    <message>
        <source>not UTF-16 text: half a character at byte offset %1</source>
        <translation>kein UTF-16-Text: ein halbes Zeichen an Byte-Position %1</translation>
    </message>
</context>
</TS>
