# Splits a Tcl file into commands with Tcl's own "info complete" and prints every word of
# every command with its kind, byte offset and length, one per line:
#   first|second|option|brace|value OFFSET LENGTH
# Words after an option are "brace" (a braced word, up to Tcl's matching brace) or "value".
set file [open [lindex $argv 0] rb]
fconfigure $file -translation binary
set text [read $file]
close $file

proc emitCommand {words} {
    set index 0
    set afterOption 0
    foreach word $words {
        lassign $word start length first
        if {$index == 0} {
            set kind first
        } elseif {$index == 1} {
            set kind second
        } elseif {$first eq "-"} {
            set kind option
        } elseif {$afterOption && $first eq "\{"} {
            set kind brace
        } elseif {$afterOption} {
            set kind value
        } else {
            set kind other
        }
        set afterOption [expr {$index >= 2 && $first eq "-"}]
        if {$kind ne "other"} {
            puts "$kind $start $length"
        }
        incr index
    }
}

# The words of one complete piece of script starting at offset base.
proc scanPiece {piece base} {
    set n [string length $piece]
    set i 0
    set words {}
    while {$i < $n} {
        set c [string index $piece $i]
        if {$c eq "\\" && [string index $piece [expr {$i + 1}]] eq "\n"} {
            incr i 2
            continue
        }
        if {$c eq " " || $c eq "\t"} {
            incr i
            continue
        }
        if {$c eq "\n" || $c eq ";"} {
            if {[llength $words] > 0} {
                emitCommand $words
            }
            set words {}
            incr i
            continue
        }
        if {$c eq "#" && [llength $words] == 0} {
            # A comment: to its end, Tcl's completeness decides where that is.
            set j [string first "\n" $piece $i]
            while {$j >= 0 && [string index $piece [expr {$j - 1}]] eq "\\"} {
                set j [string first "\n" $piece [expr {$j + 1}]]
            }
            set i [expr {$j < 0 ? $n : $j}]
            continue
        }
        if {$c eq "\{"} {
            set j $i
            while {$j < $n} {
                if {[string index $piece $j] eq "\}" &&
                    [info complete [string range $piece $i $j]]} {
                    break
                }
                incr j
            }
            lappend words [list [expr {$base + $i}] [expr {$j - $i + 1}] $c]
            set i [expr {$j + 1}]
            continue
        }
        set j $i
        while {$j < $n && [string first [string index $piece $j] " \t\n;"] < 0} {
            incr j
        }
        lappend words [list [expr {$base + $i}] [expr {$j - $i}] $c]
        set i $j
    }
    if {[llength $words] > 0} {
        emitCommand $words
    }
}

set offset 0
set pieceStart 0
set piece ""
foreach line [split $text "\n"] {
    append piece $line "\n"
    if {[info complete $piece]} {
        scanPiece $piece $pieceStart
        set pieceStart [expr {$pieceStart + [string length $piece]}]
        set piece ""
    }
}
