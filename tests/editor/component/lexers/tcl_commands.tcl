# Prints "OFFSET WORD" for the first word of every command of a Tcl script as Tcl splits it:
# lines are joined until [info complete] says a command is whole; the bodies of proc and
# namespace eval are split in turn. Only first words that are plain names are printed.
# OFFSET counts bytes from the file's start.
#
#   tclsh tcl_commands.tcl FILE

proc splitScript {script base} {
    set pending ""
    set pendingStart 0
    set position 0
    foreach line [split $script "\n"] {
        if {$pending eq ""} {
            set pendingStart $position
            set pending $line
        } else {
            append pending "\n" $line
        }
        incr position [expr {[string length $line] + 1}]
        if {[regexp {^\s*#} $pending]} {
            # A comment: ends with its line unless a backslash continues it.
            if {![regexp {\\$} $line]} {
                set pending ""
            }
            continue
        }
        if {![info complete "$pending\n"]} {
            continue
        }
        command $pending [expr {$base + $pendingStart}]
        set pending ""
    }
}

proc command {text offset} {
    if {![regexp -indices {^\s*([A-Za-z_:][A-Za-z0-9_:]*)(\s|;|$)} $text -> word]} {
        return
    }
    set first [string range $text [lindex $word 0] [lindex $word 1]]
    puts "[expr {$offset + [lindex $word 0]}] $first"
    if {[catch {llength $text} count] || $count < 2} {
        return
    }
    set body ""
    if {$first eq "proc" && $count == 4} {
        set body [lindex $text 3]
    } elseif {$first eq "namespace" && $count == 4 && [lindex $text 1] eq "eval"} {
        set body [lindex $text 3]
    }
    if {$body ne ""} {
        set at [string last $body $text]
        if {$at >= 0} {
            splitScript $body [expr {$offset + $at}]
        }
    }
}

set channel [open [lindex $argv 0] rb]
set data [read $channel]
close $channel
splitScript $data 0
