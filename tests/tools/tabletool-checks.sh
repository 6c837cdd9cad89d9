#!/usr/bin/env bash
# Whole-process checks of the converter: round trips through files, errors, settings.
# usage: tabletool-checks.sh TABLETOOL
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # description, command...
    local description=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $description"
    fi
}

# A Markdown document written by the converter reads back and writes again byte for byte.
printf '# Notes\r\n\r\nText | not a table?\r\n\r\n| Name | Qty |\r\n|:--|--:|\r\n| Apple | 3 |\r\n[Fruit]\r\n\r\nName | Qty\r\n--- | ---\r\na | b\r\n' > "$work/doc.md"
"$tool" convert "$work/doc.md" -o "$work/once.md"
"$tool" convert "$work/once.md" -o "$work/twice.md"
check "Markdown output is stable" cmp -s "$work/once.md" "$work/twice.md"
check "Markdown keeps CRLF line ends" grep -q $'\r$' "$work/once.md"
check "text parts are kept" grep -q '^# Notes' "$work/once.md"

# An unpadded document in the converter's own layout comes back unchanged.
printf '| a | b |\n| - | - |\n| 1 | 2 |\n[Cap]\n\ntext\n' > "$work/plain.md"
"$tool" convert "$work/plain.md" --set AlignPipesMarkdown=false -o "$work/plain-out.md"
check "an unpadded document round-trips byte for byte" cmp -s "$work/plain.md" "$work/plain-out.md"

# CSV with a semicolon keeps it; quoting survives.
printf 'h1;h2\n"a;b";"say ""hi"""\n"line\nbreak";x\n' > "$work/semi.csv"
"$tool" convert "$work/semi.csv" -o "$work/semi-out.csv"
check "semicolon CSV round-trips byte for byte" cmp -s "$work/semi.csv" "$work/semi-out.csv"

# Windows-1252 input is written back in Windows-1252.
printf 'name\ncaf\xe9\n' > "$work/latin.csv"
"$tool" convert "$work/latin.csv" -o "$work/latin-out.csv"
check "Windows-1252 stays Windows-1252" cmp -s "$work/latin.csv" "$work/latin-out.csv"

# CRLF line ends and a missing last line end are kept; so is a UTF-16 file with its byte-order mark.
printf 'a,b\r\n1,"x\ny"\r\n2,z' > "$work/crlf.csv"
"$tool" convert "$work/crlf.csv" -o "$work/crlf-out.csv"
check "CRLF CSV without a last line end round-trips byte for byte" cmp -s "$work/crlf.csv" "$work/crlf-out.csv"
printf '\xff\xfea\x00,\x00b\x00\n\x001\x00,\x002\x00\n\x00' > "$work/utf16.csv"
"$tool" convert "$work/utf16.csv" -o "$work/utf16-out.csv"
check "UTF-16 CSV round-trips byte for byte" cmp -s "$work/utf16.csv" "$work/utf16-out.csv"

# JSON is written as UTF-8 without a byte-order mark when the document came from another format.
printf '\xef\xbb\xbfa,b\n1,2\n' > "$work/bom.csv"
"$tool" convert "$work/bom.csv" --to json -o "$work/bom.json"
check "JSON from a CSV with a byte-order mark has none" cmp -s <(printf '[{"a":"1","b":"2"}]\n') "$work/bom.json"

# Writing replaces the output file whole and leaves nothing beside it.
printf 'old text' > "$work/kept.csv"
printf 'x\n\xe9\n' > "$work/latin2.csv"
"$tool" convert "$work/latin2.csv" --to csv -o "$work/kept.csv"
check "a write replaces the file" cmp -s "$work/latin2.csv" "$work/kept.csv"
check "no temporary file is left beside the output" bash -c "[ -z \"\$(ls -A '$work' | grep '^\\.')\" ]"

# JSON keeps its layout; CSV to JSON to CSV keeps the cells.
printf '[\n  {\n    "a": 1,\n    "b": "x"\n  }\n]' > "$work/pretty.json"
"$tool" convert "$work/pretty.json" -o "$work/pretty-out.json"
check "pretty JSON stays pretty" cmp -s "$work/pretty.json" "$work/pretty-out.json"
printf 'a,b\n1,x\n2,y' > "$work/small.csv"
"$tool" convert "$work/small.csv" --to json -o "$work/small.json"
"$tool" convert "$work/small.json" --to csv -o "$work/small-back.csv"
check "CSV to JSON and back keeps the cells" cmp -s "$work/small.csv" "$work/small-back.csv"

# Output longer than one write block comes out whole, through every streaming writer.
awk 'BEGIN { print "n,text"; for (i = 1; i <= 100000; i++) print i ",\"row " i ", ok\"" }' > "$work/big.csv"
"$tool" convert "$work/big.csv" -o "$work/big-out.csv"
check "a long CSV round-trips" cmp -s "$work/big.csv" "$work/big-out.csv"
"$tool" convert "$work/big.csv" --to json -o "$work/big.json"
"$tool" convert "$work/big.json" --to md -o "$work/big.md"
"$tool" convert "$work/big.md" --to csv -o "$work/big-back.csv"
check "a long table keeps its cells through JSON and Markdown" cmp -s "$work/big-out.csv" "$work/big-back.csv"

# The output stays the same file: its hard links, and its owner and group when run as root.
mkdir "$work/same"
printf 'a,b\n1,2\n' > "$work/same/out.csv"
ln "$work/same/out.csv" "$work/same/other-name.csv"
"$tool" convert "$work/small.csv" --to csv -o "$work/same/out.csv"
check "a hard-linked output is written through every name" cmp -s "$work/small.csv" "$work/same/other-name.csv"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$work/same/out.csv"
    "$tool" convert "$work/pretty.json" --to csv -o "$work/same/out.csv"
    check "run as root, the output keeps its owner and group" test "$(stat -c %u:%g "$work/same/out.csv")" = 65534:65534
fi
# A hard-linked output whose records folder cannot be made, for a file where it or the program's
# own state folder should be: the output is left as it was, and the message says what stands
# where, as the program's alert does.
blocked() { # the file in the way, under the state folder
    local state="$work/state-$1" message status=0
    mkdir -p "$(dirname "$state/$1")"
    printf 'notes' > "$state/$1"
    printf 'a,b\n1,2\n' > "$work/same/blocked.csv"
    ln -f "$work/same/blocked.csv" "$work/same/blocked-link.csv"
    message=$(XDG_STATE_HOME="$state" "$tool" convert "$work/pretty.json" --to csv -o "$work/same/blocked.csv" 2>&1) ||
        status=$?
    [ "$status" -eq 1 ] && [ "$message" = "tabletool: The file “$work/same/blocked.csv” couldn’t be written. Before the \
file is written over itself, a copy of it is kept in the folder “$state/coravelle/saves”, but a file stands at “$state/$1”, \
where a folder is needed. Move it away, then save again." ] && cmp -s <(printf 'a,b\n1,2\n') "$work/same/blocked.csv"
}
check "a file for the records folder is named in the failure" blocked coravelle/saves
check "a file for the program's state folder is named in the failure" blocked coravelle
# A converter killed while it writes leaves nothing beside its output.
"$tool" convert "$work/big.csv" --to json -o "$work/same/killed.json" &
sleep 0.1
kill -9 $! 2>/dev/null
wait $! 2>/dev/null
check "a killed write leaves no hidden file" bash -c "[ -z \"\$(ls -A '$work/same' | grep '^\\.')\" ]"

# Reading alone writes nothing and still refuses bad input.
"$tool" convert --read-only "$work/big.csv" -o "$work/none.csv"
check "--read-only writes no file" test ! -e "$work/none.csv"
printf '[{"a":1' > "$work/cut.json"
check "--read-only refuses bad input" bash -c "! '$tool' convert --read-only '$work/cut.json' 2>/dev/null"

# Bad input: a non-zero status and one line on standard error, never a crash.
bad() { # format, bytes
    printf "$2" > "$work/bad.$1"
    "$tool" convert "$work/bad.$1" -o "$work/bad-out" 2> "$work/err"
    local status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l < "$work/err")" -eq 1 ]
}
check "broken CSV quoting is refused" bad csv 'a,b\n1,"2\n'
check "a quote inside a field is refused" bad csv 'a,b\n1,2"x\n'
check "broken JSON is refused" bad json '[{"a":1,'
check "nested JSON is refused" bad json '[{"a":{"b":1}}]'
check "a missing file is refused" bash -c "! '$tool' convert '$work/none.csv' 2>/dev/null"
# Only regular files and standard input are read: a link to a device, a FIFO or a folder is
# refused at once, with the program's own message, without reading or waiting.
mkfifo "$work/pipe.csv"
ln -s /dev/zero "$work/zero.csv"
mkdir "$work/folder.csv"
refused() { # name
    local message status=0
    message=$(timeout 10 "$tool" convert "$work/$1" -o "$work/refused-out.csv" 2>&1) || status=$?
    [ "$status" -eq 1 ] && [ "$message" = "tabletool: The file “$1” couldn’t be opened because it is not a regular file." ] &&
        [ ! -e "$work/refused-out.csv" ]
}
for name in pipe.csv zero.csv folder.csv; do
    check "$name is refused as no regular file" refused "$name"
done
ln -s "$work/small.csv" "$work/link.csv"
check "a link to a regular file is read" bash -c "'$tool' convert '$work/link.csv' -o '$work/link-out.csv' && cmp -s '$work/small.csv' '$work/link-out.csv'"
check "standard input is read" bash -c "'$tool' convert --from csv - < '$work/small.csv' > '$work/stdin-out.csv' && cmp -s '$work/small.csv' '$work/stdin-out.csv'"
check "an unknown option is a usage error" bash -c "'$tool' convert --bogus 2>/dev/null; [ \$? -eq 2 ]"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
