#!/usr/bin/env bash
# The layers of the program, as the build declares them in layers.txt (one line a library:
# "name | its folders, from the bottom up | the libraries it links | folder:folder pairs of the
# panes' pointers back to their screens").
#
#   layers.sh check <layers.txt>              fails when a file of a library includes a header of a
#                                             folder whose library it does not link (directly or
#                                             through another): an include from a lower layer into
#                                             a higher one, or one between unrelated libraries; and
#                                             when a folder includes a header of a folder listed
#                                             after it in its library, but for the pairs named
#   layers.sh picture <layers.txt>            writes the picture of the layers (Mermaid)
#   layers.sh compare <layers.txt> <file.md>  fails when the picture in the file is not that one
#   layers.sh update <layers.txt> <file.md>   puts that picture into the file
#
# Run from the source folder. Headers of resources/ are data that every layer may include; the
# folders of no library (tests/, bench/, tools/) may include anything and are not checked.
set -euo pipefail

readonly kBegin='<!-- The layers, written by `make layers` from the build: do not edit. -->'
readonly kEnd='<!-- End of the layers. -->'

usage()
{
    echo "usage: $0 check <layers.txt> | picture <layers.txt> | compare|update <layers.txt> <file.md>" >&2
    exit 2
}

# The quoted includes of every file directly in a library's folder, as "file included-header".
library_includes()
{
    local folder file
    for folder in $(awk -F' *[|] *' '{ print $2 }' "$1"); do
        for file in "$folder"/*.cpp "$folder"/*.h; do
            [[ -e $file ]] || continue
            sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
                while read -r header; do echo "$file $header"; done
        done
    done
}

check()
{
    library_includes "$1" | awk -v layers="$1" '
        BEGIN {
            FS = " *[|] *"
            while ((getline line < layers) > 0) {
                split(line, part, FS)
                name = part[1]
                order[++count] = name
                n = split(part[2], folders, " ")
                for (i = 1; i <= n; ++i) {
                    library[folders[i]] = name
                    rank[folders[i]] = i
                    where[name] = where[name] (where[name] == "" ? "" : " ") folders[i] "/"
                }
                links[name] = part[3]
                n = split(part[4], pairs, " ")
                for (i = 1; i <= n; ++i)
                    back[pairs[i]] = 1
            }
            # What each library may use: itself and all it links, directly or through another.
            for (i = 1; i <= count; ++i) {
                name = order[i]
                uses[name, name] = 1
                todo = links[name]
                while (split(todo, queue, " ") > 0) {
                    todo = ""
                    for (k = 2; k in queue; ++k)
                        todo = todo " " queue[k]
                    if (!((name, queue[1]) in uses)) {
                        uses[name, queue[1]] = 1
                        todo = todo " " links[queue[1]]
                    }
                }
            }
            FS = " "
        }
        {
            file = $1
            header = $2
            from = file
            sub(/\/[^\/]*$/, "", from)
            to = header
            if (to !~ /\//)
                next # a header beside the file
            sub(/\/[^\/]*$/, "", to)
            user = library[from]
            if (to == "resources")
                next
            if (!(to in library)) {
                printf "%s includes %s, which is in no library\n", file, header
                ++faults
                next
            }
            used = library[to]
            if (!((user, used) in uses)) {
                printf "%s includes %s: %s (%s) does not use %s (%s)\n", file, header, user, where[user],
                    used, where[used]
                ++faults
            } else if (used == user && rank[to] > rank[from] && !((from ":" to) in back)) {
                printf "%s includes %s: in %s, %s/ comes before %s/\n", file, header, user, from, to
                ++faults
            }
        }
        END { exit faults > 0 }
    '
}

picture()
{
    awk -F' *[|] *' '
        { name[NR] = $1; folders[NR] = $2; links[NR] = $3 }
        END {
            print "```mermaid"
            print "flowchart TD"
            for (i = NR; i >= 1; --i) {
                shown = folders[i]
                gsub(/ /, "/ ", shown)
                printf "    %s[\"%s<br/>%s/\"]\n", name[i], name[i], shown
            }
            for (i = NR; i >= 1; --i) {
                n = split(links[i], used, " ")
                for (j = 1; j <= n; ++j)
                    printf "    %s --> %s\n", name[i], used[j]
            }
            print "```"
        }
    ' "$1"
}

# The file with its picture replaced by the one of the layers file.
with_picture()
{
    local generated
    generated=$(picture "$1")
    GENERATED=$generated awk -v begin="$kBegin" -v end="$kEnd" '
        $0 == begin { print; print ENVIRON["GENERATED"]; skipping = 1; found = 1; next }
        $0 == end { skipping = 0 }
        !skipping { print }
        END { if (!found) exit 1 }
    ' "$2"
}

[[ $# -ge 2 ]] || usage
case $1 in
check) check "$2" ;;
picture) picture "$2" ;;
compare)
    [[ $# -eq 3 ]] || usage
    if ! expected=$(with_picture "$2" "$3"); then
        echo "$3 has no picture of the layers (the line \"$kBegin\")" >&2
        exit 1
    fi
    if ! diff -u "$3" - <<<"$expected"; then
        echo "The picture of the layers in $3 is not the build's: run \`make layers\`." >&2
        exit 1
    fi
    ;;
update)
    [[ $# -eq 3 ]] || usage
    updated=$(with_picture "$2" "$3")
    printf '%s\n' "$updated" >"$3"
    ;;
*) usage ;;
esac
