#!/usr/bin/env python3
"""Writes the small seed corpus of each fuzz target into korpus/<name>/.

Run from any folder; the files are committed, so this is only needed when the
seeds are to be made again. The files korpus/smf/regression-*.mid are inputs
that once found faults; they are kept by hand, not made here.
"""
import os
import struct

HIER = os.path.dirname(os.path.abspath(__file__))


def schreiben(name, datei, inhalt):
    ordner = os.path.join(HIER, "korpus", name)
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, datei), "wb") as f:
        f.write(inhalt)


def zeilen(*z):
    return b"".join(x + b"\r\n" for x in z)


# Field files: a whole one with valid digit pairs, a short one, odd bytes.
ganz = bytes(((i * 7) % 10) * 16 + (i * 3) % 10 for i in range(1600)) + bytes([5, 3])
schreiben("feld", "ganz.fd", ganz)
schreiben("feld", "kurz.fd", bytes([0x59, 0x10, 0x07, 0x0A, 0x5A, 0xA5]) * 10)
schreiben("feld", "lang.fd", ganz + b"\xff" * 20)

# Sign texts: the editor's empty file, a filled file, a short one.
leer = zeilen(*([b"", b"", b"", b" 1"] * 5))
schreiben("schild", "leer.txts", leer)
schreiben("schild", "voll.txts", zeilen(
    b"Willkommen in", b"M\xf6rvandel", b"  Blanks  ", b" 1",
    b"Zweites", b"", b"Schild", b" 6",
    b"", b"", b"", b"0",
    b"Heilquelle", b"Trink!", b"", b" 4",
    b"Objekt", b"Truhe", b"leer", b"  12x"))
schreiben("schild", "kurz.txts", b"eins\r\nzwei\nrest")

# Dialog files: nine records as the editor writes them, a short file.
def record(zeilen_texte, typ, ende):
    r = b""
    for i in range(16):
        t = zeilen_texte[i] if i < len(zeilen_texte) else b""
        r += t[:45].ljust(45, b" ")
    return r + typ + ende

records = [record([b"Wer bist du?", b"Ein Wanderer", b"Niemand", b"Geh weg"], b"0", b"\r\n"),
           record([b"Seite eins", b"", b"", b"", b"Seite zwei"], b"2", b"\r\n")]
records += [record([], b"0", b"\r\n")] * 5 + [bytes(723)] * 2
schreiben("dialog", "ganz.txtd", b"".join(records))
schreiben("dialog", "kurz.txtd", records[0] + records[1][:100])
schreiben("dialog", "nul.txtd", bytes(723) + b"ab\0c" + bytes(800))

# Music database: three records, one cut short.
def musik(titel, aus, laenge):
    return titel[:25].ljust(25, b" ") + aus[:25].ljust(25, b" ") + struct.pack("<h", laenge)

schreiben("musikdb", "drei.dtb", musik(b"Titel eins", b"Werk", 185) + musik(b"  Zwei ", b"", -1)
          + musik(b"Ouvert\xfcre", b"Werk drei", 200))
schreiben("musikdb", "kurz.dtb", musik(b"Eins", b"E", 10) + b"Zweiter")

# Save games: the 28-byte record, a long name, a broken length.
def spielstand(name, rest):
    return struct.pack("<H", len(name)) + name + b"M" + bytes([4, 1]) + struct.pack("<9h", *rest)

schreiben("spielstand", "divav.sav", spielstand(b"Divav", [7, 1, 10, 1, 0, 0, 12, 4000, 1200]))
schreiben("spielstand", "lang.sav", spielstand(b"'noch kein Name'", [5, 0, 10, 1, 0, 0, 11, 800, 400]).ljust(128, b"\0"))
schreiben("spielstand", "kaputt.sav", b"\x40\x00Divav")

# Monster stats: one value a line, all on one line, a malformed one.
schreiben("monster", "Bee.stats", zeilen(b"Biene", b" 2", b" 1", b" 4", b" 0", b" 0", b" 0", b" 2"))
schreiben("monster", "Gnome.stats", zeilen(b"Gnom, der Alte", b"3, 2 ,6,0,0,0,3"))
schreiben("monster", "kaputt.stats", b"X\r\n5\r\nabc\r\n40000,,1")

# Text files of lines (intro text).
schreiben("textdatei", "Introtext.dat", zeilen(*[b"Zeile %d" % i for i in range(1, 21)]))
schreiben("textdatei", "gemischt.dat", b"Gr\xfc\xdfe \x80\r\nlf\nnur cr\rohne Ende")

# MIDI files: format 0 with running status, format 1 with tempo changes, SMPTE.
def chunk(kennung, daten):
    return kennung + struct.pack(">I", len(daten)) + daten

def smf(format_, teilung, spuren):
    return chunk(b"MThd", struct.pack(">HHH", format_, len(spuren), teilung)) + b"".join(
        chunk(b"MTrk", s) for s in spuren)

ende = b"\x00\xff\x2f\x00"
schreiben("smf", "format0.mid", smf(0, 96, [b"\x00\x90\x3c\x40\x60\x3c\x00\x00\xc0\x05\x81\x00\xff\x2f\x00"]))
schreiben("smf", "format1.mid", smf(1, 480, [
    b"\x00\xff\x03\x03Ton\x00\xff\x51\x03\x07\xa1\x20\x87\x40\xff\x51\x03\x03\xd0\x90" + ende,
    b"\x00\xf0\x05\x7e\x7f\x09\x01\xf7\x00\xc0\x13\x00\x90\x3c\x64\x00\x40\x64"
    b"\x83\x60\x80\x3c\x00\x00\x40\x00\x00\xb0\x07\x5a\x8e\x00\xe0\x00\x40" + ende]))
schreiben("smf", "smpte.mid", smf(1, 0xE728, [b"\x00\xff\x51\x03\x0f\x42\x40" + ende, b"\x00\x90\x3c\x40\x83\x00\x3c\x00"]))

# Text rules: Windows-1252 bytes of every value, UTF-8 with faults, numbers.
schreiben("text", "alle_bytes.bin", bytes(range(256)))
schreiben("text", "utf8.txt", "Grüße €uro Ÿ 日本".encode("utf-8") + b"\xc3\xc0\xaf\xed\xa0\x80\x80")
schreiben("text", "zahlen.txt", b"   -42abc\r\n 1\r\n99999999999999999999999")
