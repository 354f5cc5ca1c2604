#!/usr/bin/env bash
# Line editing at a real terminal, judged by what the screen shows: the
# program runs in a tmux pane, keys are sent as a person presses them, each
# only once the screen shows the prompt that waits for them, and the pane is
# read back with capture-pane. Every case also checks that the program ended
# as it should, that standard error stayed empty, and that the terminal's
# modes (stty -g) after the run are those before it.
#   run_line_editing.sh PROGRAM WORK_DIR CASE
# Exits 77 (skipped) where tmux is missing.
set -uo pipefail

program=$1 work_dir=$2 case=$3
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed"; exit 77; }
mkdir -p "$work_dir"
base=$work_dir/$case
rm -f "$base".*
socket=movie-menu-$$-$case
pane=test
failed=0

fail() {
  echo "FAIL ($case): $*" >&2
  failed=1
}

tmux_() { tmux -L "$socket" "$@"; }
finish() { tmux_ kill-server >/dev/null 2>&1; }
trap finish EXIT

# The whole pane, scrolled-off lines included, wrapped lines joined.
screen() { tmux_ capture-pane -p -J -S - -t "$pane"; }

show_screen() {
  echo "--- the screen ($case):" >&2
  screen | sed '/^$/N;/^\n$/D' | tail -n 40 >&2
}

# Waits until the last line of the screen that holds anything reads `text`
# (blanks at its end do not count), for at most 10 seconds; the case fails
# there and then when it does not.
wait_last_line() {
  local wanted=${1%"${1##*[! ]}"}
  local deadline=$((SECONDS + 10)) last
  while :; do
    last=$(tmux_ capture-pane -p -t "$pane" | sed -e 's/ *$//' -e '/^$/d' |
      tail -n 1)
    [ "$last" = "$wanted" ] && return 0
    if [ $SECONDS -ge $deadline ]; then
      fail "the last line should read '$wanted', not '$last'"
      show_screen
      exit 1
    fi
    sleep 0.05
  done
}

# Waits until some line of the screen is exactly `text`.
wait_line() {
  local deadline=$((SECONDS + 10))
  until screen | sed 's/ *$//' | grep -qxF -- "$1"; do
    if [ $SECONDS -ge $deadline ]; then
      fail "no line of the screen reads '$1'"
      show_screen
      exit 1
    fi
    sleep 0.05
  done
}

keys() { tmux_ send-keys -t "$pane" "$@"; }
typed() { [ -z "$1" ] || tmux_ send-keys -t "$pane" -l -- "$1"; }

# Types `answer` and Enter, then waits for `next` on the last line.
answer() {
  typed "$1"
  keys Enter
  wait_last_line "$2"
}

# Starts the program in a pane of its own, under `sh` with `stty -g` before
# and after it. With `job_control`, under an interactive bash instead, so
# that Ctrl-Z and fg work as at a person's shell; with `output_to_file`, its
# standard output goes to the file $base.out instead of the terminal.
start() {
  local output=/dev/stdout
  [ "${1:-}" = output_to_file ] && output=$base.out
  cat >"$base.run" <<EOF
stty -g >'$base.before'
LC_ALL= LANG=C.UTF-8 sh -c 'exec "\$0" >"\$1" 2>"\$2"' '$program' '$output' \
  '$base.stderr'
status=\$?
# On a line of its own, whatever the program left on its last one.
echo; echo "status=\$status"
stty -g >'$base.after'
EOF
  printf 'set -g history-limit 100000\n' >"$base.tmux.conf"
  local environment=(env -i "PATH=$PATH" TERM=screen HOME=/nonexistent)
  if [ "${1:-}" = job_control ]; then
    tmux_ -f "$base.tmux.conf" new-session -d -s "$pane" -x 200 -y 50 \
      "${environment[@]}" "PS1=$ " bash --norc --noprofile -i
    wait_last_line '$'
    # In a shell of its own: Ctrl-Z stops the whole job, not the program
    # alone while the shell goes on with the next command.
    typed "sh '$base.run'"
    keys Enter
  else
    # The trap lets Ctrl-C end the program, not the shell, so that the
    # shell still reports how the program ended.
    printf 'trap : INT\n. %s\nsleep 600\n' "'$base.run'" >"$base.sh"
    tmux_ -f "$base.tmux.conf" new-session -d -s "$pane" -x 200 -y 50 \
      "${environment[@]}" sh "$base.sh"
  fi
  [ "${1:-}" = output_to_file ] || wait_last_line "Enter option:"
}

# Waits for the shell's report of the program's end, and checks it.
expect_end() {
  wait_line "status=$1" || return
  local deadline=$((SECONDS + 10))
  until [ -s "$base.after" ]; do
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  if ! cmp -s "$base.before" "$base.after"; then
    fail "the terminal's modes changed: before $(cat "$base.before"), after $(cat "$base.after" 2>/dev/null)"
  fi
  if [ -s "$base.stderr" ]; then
    fail "standard error is not empty:"
    cat "$base.stderr" >&2
  fi
}

farewell() {
  wait_line "Exit Program. Good Bye!"
  expect_end 0
}

add_movie() {  # NAME YEAR RATING RANKING, from the main menu
  answer 2 "Enter Movie Name:"
  answer "$1" "Enter Year:"
  add_movie_after_name "$2" "$3" "$4"
}

add_movie_after_name() {  # YEAR RATING RANKING, once "Enter Year:" shows
  answer "$1" "Rating:"
  answer "$2" "Ranking (1-5):"
  answer "$3" "Enter option:"
}

# Lists the queue highest ranking first and goes back to the main menu.
list_queue() {
  answer 1 "Enter option:"
  answer 1 "Enter option:"
  answer 5 "Enter option:"
}

case $case in
  arrow_keys_edit_the_answer)
    # PG-3, Left, 1 is PG-13; Home and End, Delete and Backspace, Ctrl-A,
    # Ctrl-E, Ctrl-K, Ctrl-U and Ctrl-W edit the same way.
    start
    answer 2 "Enter Movie Name:"
    typed "Harbor Nigt"; keys Left; typed "h"; keys Home; typed "Night "
    keys End; typed " Extra"; keys C-w BSpace
    wait_last_line "Enter Movie Name: Night Harbor Night"
    keys C-a; keys Right Right Right Right Right Right Right Right Right \
      Right Right Right; keys C-k
    wait_last_line "Enter Movie Name: Night Harbor"
    keys Enter
    wait_last_line "Enter Year:"
    typed "x1987"; keys C-a DC
    answer "" "Rating:"
    typed "PG-3"; keys Left; typed "1"
    answer "" "Ranking (1-5):"
    typed "junk"; keys C-u; typed "3"; keys C-e
    answer "" "Enter option:"
    answer 1 "Enter option:"
    answer 3 "Enter rating:"
    answer PG-13 "Enter option:"
    wait_line "The movies in your Queue with Rating PG-13 are displayed below."
    wait_line "Night Harbor"
    wait_line "Year: 1987"
    wait_line "Rated: PG-13"
    wait_line "Ranked: ***"
    answer 5 "Enter option:"
    typed 6; keys Enter
    farewell
    ;;
  up_recalls_earlier_answers)
    start
    add_movie "Night Harbor" 1987 PG-13 3
    answer 5 "Enter movie name:"
    # The answers so far, latest first: 5, 3, PG-13, 1987, Night Harbor.
    keys Up Up Up Up Up Up Down
    wait_last_line "Enter movie name: Night Harbor"
    keys Enter
    wait_last_line "Enter year:"
    keys Up Up Up Up Up
    wait_last_line "Enter year: 1987"
    keys Enter
    wait_line "Movie name: Night Harbor"
    wait_last_line "Enter option:"
    typed 6; keys Enter
    farewell
    ;;
  tab_completes_a_unique_name)
    start
    add_movie "Night Harbor" 1987 PG-13 3
    add_movie "Amber Fields" 2004 R 5
    answer 5 "Enter movie name:"
    typed "Ni"; keys Tab
    wait_last_line "Enter movie name: Night Harbor"
    keys Enter
    wait_last_line "Enter year:"
    answer 1987 "Enter option:"
    wait_line "Movie name: Night Harbor"
    wait_line "Rating: PG-13"
    # A rating prompt completes from the ratings; others leave Tab alone.
    answer 2 "Enter Movie Name:"
    typed "Solar"; keys Tab; typed " Tide"
    wait_last_line "Enter Movie Name: Solar Tide"
    keys Enter
    wait_last_line "Enter Year:"
    answer 2010 "Rating:"
    typed "P"; keys Tab
    wait_last_line "Rating: PG-13"
    keys Enter
    answer 4 "Enter option:"
    answer 1 "Enter option:"
    answer 3 "Enter rating:"
    keys Tab
    wait_last_line "Enter rating:"
    typed "P"; keys Tab
    answer "" "Enter option:"
    wait_line "The movies in your Queue with Rating PG-13 are displayed below."
    wait_line "Solar Tide"
    answer 5 "Enter option:"
    typed 6; keys Enter
    farewell
    ;;
  tab_lists_several_names)
    start
    add_movie "Night Harbor" 1987 PG-13 3
    add_movie "Night Train" 1990 R 4
    add_movie "Amber Fields" 2004 R 5
    answer 4 "Enter movie name:"
    typed "N"; keys Tab
    # Both listed under the line, then the line again, its common part
    # filled in.
    wait_last_line "Enter movie name: Night"
    wait_line "Night Harbor"
    wait_line "Night Train"
    typed "T"; keys Tab
    wait_last_line "Enter movie name: Night Train"
    keys Enter
    wait_last_line "Enter year:"
    answer 1990 "Enter option:"
    wait_line "Movie removed."
    list_queue
    # Once in the list of the two names, never in the listing.
    if [ "$(screen | grep -c -xF "Night Train")" != 1 ]; then
      fail "Night Train should show once, in the list of names only"
    fi
    typed 6; keys Enter
    farewell
    ;;
  paste_of_100_kb_kept_whole)
    start
    name=$(head -c 102400 /dev/zero | tr '\0' 'x' | sed 's/^x/N/; s/x$/Z/')
    printf '%s' "$name" >"$base.paste"
    answer 2 "Enter Movie Name:"
    tmux_ load-buffer -b long "$base.paste"
    tmux_ paste-buffer -d -b long -t "$pane"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    list_queue
    if ! screen | grep -qxF -- "$name"; then
      fail "no line of the listing is the pasted name, 102400 bytes"
      screen | awk '{ print length($0) }' | sort -n | tail -n 3 >&2
    fi
    typed 6; keys Enter
    farewell
    ;;
  utf8_edits_by_character)
    start
    answer 2 "Enter Movie Name:"
    # Backspace and Left each take one whole character, é (two bytes) too.
    typed "Améé"; keys BSpace; typed "lie"; keys Left Left Left BSpace
    typed "é"
    wait_last_line "Enter Movie Name: Amélie"
    keys Enter
    wait_last_line "Enter Year:"
    answer 2001 "Rating:"
    answer R "Ranking (1-5):"
    answer 5 "Enter option:"
    answer 5 "Enter movie name:"
    typed "Am"; keys Tab
    wait_last_line "Enter movie name: Amélie"
    keys Enter
    answer 2001 "Enter option:"
    wait_line "Movie name: Amélie"
    typed 6; keys Enter
    farewell
    ;;
  ctrl_d_on_an_empty_line_ends)
    start
    answer 2 "Enter Movie Name:"
    keys C-d
    wait_line "Enter Movie Name:"
    farewell
    if screen | grep -qF '^D'; then fail "Ctrl-D was echoed"; fi
    ;;
  ctrl_c_ends_with_modes_restored)
    start
    answer 2 "Enter Movie Name:"
    typed "Half typed"
    keys C-c
    expect_end 130
    ;;
  sigterm_and_sighup_end_with_modes_restored)
    for signal in TERM HUP; do
      start
      answer 2 "Enter Movie Name:"
      typed "Half typed"
      shell=$(tmux_ display-message -p -t "$pane" '#{pane_pid}')
      program_pid=$(ps -o pid= --ppid "$shell" | head -n 1)
      kill -"$signal" $program_pid
      expect_end $((128 + $(kill -l "$signal")))
      finish
      rm -f "$base.after"
    done
    ;;
  ctrl_z_then_fg_resumes)
    start job_control
    answer 2 "Enter Movie Name:"
    typed "Night"
    keys C-z
    wait_last_line '$'
    # While it is stopped, the shell has the terminal as it was.
    typed "stty -g >'$base.stopped'"
    keys Enter
    wait_last_line '$'
    typed fg
    keys Enter
    wait_last_line "Enter Movie Name: Night"
    typed " Harbor"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    list_queue
    wait_line "Night Harbor"
    typed 6; keys Enter
    farewell
    if ! cmp -s "$base.before" "$base.stopped"; then
      fail "stopped, the terminal's modes were not those before the run"
    fi
    ;;
  terminal_input_file_output_stays_plain)
    # With only standard input on the terminal, nothing is edited: the
    # terminal echoes the keys, and the file gets the dialogue of a pipe,
    # byte for byte.
    start output_to_file
    for line in 2 "Night Harbor" 1987 R 3 6; do
      typed "$line"
      keys Enter
    done
    expect_end 0
    menu=$'\n1. Display Movie Queue\n2. Add Movie to Queue\n3. Edit Movie in Queue\n4. Remove Movie from Queue\n5. Search for Movie in Queue\n6. Exit Program\n\nEnter option: '
    printf '%s' "Welcome to the Vidalto Movie Menu!"$'\n' "$menu" $'\n' \
      "Enter Movie Name: Enter Year: Rating: Ranking (1-5): " $'\n' \
      "Movie added to the Queue!"$'\n' $'\n' "$menu" \
      $'\nExit Program. Good Bye!\n' >"$base.expected"
    if ! cmp -s "$base.expected" "$base.out"; then
      fail "the output file is not the dialogue of a pipe:"
      diff -u --text "$base.expected" "$base.out" >&2
    fi
    ;;
  *)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac

if [ "$failed" = 0 ]; then
  rm -f "$base".*
  echo "passed: $case"
fi
exit "$failed"
