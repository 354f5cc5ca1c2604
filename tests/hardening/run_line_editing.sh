#!/usr/bin/env bash
# Line editing at a real terminal, judged by what the screen shows: the
# program runs in a tmux pane, keys are sent as a person presses them, each
# only once the screen shows the prompt that waits for them, and the pane is
# read back with capture-pane. Every case also checks that the program ended
# as it should, that standard error stayed empty, and that the terminal's
# modes (stty -g) after the run are those before it. Cases about stopping
# and ending run the program under job_control_parent instead of a shell,
# which reports the terminal's modes at the moment the program stops or dies
# without putting any back itself.
#   run_line_editing.sh PROGRAM WORK_DIR CASE JOB_CONTROL_PARENT
# Exits 77 (skipped) where tmux is missing.
set -uo pipefail

program=$1 work_dir=$2 case=$3 parent=${4:-}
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

# The pane's size, and the terminal's type (`unset`: no TERM at all) and
# INSIDE_EMACS (empty: not set); a case may set them before it starts the
# program.
width=200 height=50 term=screen inside_emacs=
events=0  # the lines of the job control parent's report read so far
job=      # the program's process id, when it runs under that parent

tmux_() { tmux -L "$socket" "$@"; }
# Where the tmux server listens, as tmux -L names it.
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
# Nothing outlives the case, not even a program spinning in a signal
# handler: every process of the pane's session is killed before the server,
# and the server's socket goes with it.
finish() {
  local session
  session=$(tmux_ display-message -p -t "$pane" '#{pane_pid}' 2>/dev/null)
  [ -z "$job" ] || kill -KILL -- "-$job" "$job" 2>/dev/null
  if [ -n "$session" ]; then
    # shellcheck disable=SC2046
    kill -KILL $(ps -o pid= -s "$session") 2>/dev/null
  fi
  tmux_ kill-server >/dev/null 2>&1
  rm -f "$socket_path"
  job=
  events=0
}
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

# Waits until the visible rows of the screen, from its top, are the lines
# of the file `wanted` and nothing more.
wait_rows_are() {
  local deadline=$((SECONDS + 10))
  until [ "$(rows | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')" = "$(cat "$1")" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the screen should hold the rows (-), not (+):"
      diff -u "$1" <(rows) >&2
      exit 1
    fi
    sleep 0.05
  done
}

# Waits until the cursor stands in column `column` (from 0) of its row.
wait_cursor_column() {
  local deadline=$((SECONDS + 10)) at
  until at=$(tmux_ display-message -p -t "$pane" '#{cursor_x}') &&
    [ "$at" = "$1" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the cursor stands in column $at, not $1"
      show_screen
      exit 1
    fi
    sleep 0.05
  done
}

# The lines that show `name` (a regular expression) as one of the
# candidates of a Tab listing, alone or in a row of columns (two blanks
# at least between them).
as_listed() { printf '^(.*  )?%s(  .*)?$' "$1"; }

# Waits until the screen lists `name` as a candidate.
wait_listed() {
  local deadline=$((SECONDS + 10))
  until screen | sed 's/ *$//' | grep -qE -- "$(as_listed "$1")"; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the screen does not list '$1'"
      show_screen
      exit 1
    fi
    sleep 0.05
  done
}

keys() { tmux_ send-keys -t "$pane" "$@"; }
typed() { [ -z "$1" ] || tmux_ send-keys -t "$pane" -l -- "$1"; }
# The bytes of the printf format `format`, exactly, in one go: a key's
# escape sequence, bytes that are not UTF-8, or a paste (LF stays LF).
send_bytes() {
  # shellcheck disable=SC2059
  printf -- "$1" >"$base.bytes"
  tmux_ load-buffer -b bytes "$base.bytes"
  tmux_ paste-buffer -d -r -b bytes -t "$pane"
}
# `key` pressed `count` times.
repeat_keys() { local i; for ((i = 0; i < $2; i++)); do keys "$1"; done; }

# The last line of the screen that holds anything, blanks at its end
# removed.
last_line() {
  tmux_ capture-pane -p -t "$pane" | sed -e 's/ *$//' -e '/^$/d' | tail -n 1
}

# As wait_last_line, for any of the texts `prefix` + `alternative`, the
# alternatives separated by "/": prints the alternative shown. Waits at most
# 5 seconds, and on a timeout prints the last line and returns 1, leaving
# the case to go on.
wait_last_line_among() {
  local prefix=$1 deadline=$((SECONDS + 5)) last alternative
  local alternatives
  IFS=/ read -r -a alternatives <<<"$2"
  while :; do
    last=$(last_line)
    for alternative in "${alternatives[@]}"; do
      if [ "$last" = "$prefix${alternative%"${alternative##*[! ]}"}" ]; then
        printf '%s\n' "$alternative"
        return 0
      fi
    done
    if [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$last"
      return 1
    fi
    sleep 0.05
  done
}

# The visible rows of the pane, blanks at their ends removed.
rows() { tmux_ capture-pane -p -t "$pane" | sed 's/ *$//'; }

# The rows that `text` (one character a column) takes at `columns`, blanks
# at their ends removed.
folded() { printf '%s\n' "$1" | fold -w "$2" | sed 's/ *$//'; }

# True when the visible rows that hold anything end with the lines of the
# file `wanted`.
rows_end_with() {
  local count
  count=$(wc -l <"$1")
  [ "$(rows | sed '/^$/d' | tail -n "$count")" = "$(cat "$1")" ]
}

# The lines of the screen (scrolled off or not, wrapped lines joined) above
# the last one that begins with `prompt`, that the file `earlier` does not
# hold.
stale_lines_above() {
  screen | sed 's/ *$//' |
    awk -v prompt="$1" 'index($0, prompt) == 1 { n = NR } { line[NR] = $0 }
      END { for (i = 1; i < n; ++i) print line[i] }' |
    grep -vxF -f "$2"
}

# Waits until the visible rows that hold anything end with the lines of
# one of the files `wanted`.
wait_rows_end_with() {
  local deadline=$((SECONDS + 10)) wanted
  while :; do
    for wanted in "$@"; do
      rows_end_with "$wanted" && return 0
    done
    if [ $SECONDS -ge $deadline ]; then
      fail "the rows of the screen should end as wanted (-) but show (+):"
      diff -u "$1" <(rows | sed '/^$/d' | tail -n "$(wc -l <"$1")") >&2
      exit 1
    fi
    sleep 0.05
  done
}

# The lines of the screen (scrolled off or not, wrapped lines joined) that
# hold anything, above the last one that begins with `prompt`.
lines_above() {
  screen | sed 's/ *$//' |
    awk -v prompt="$1" 'index($0, prompt) == 1 { n = NR } { line[NR] = $0 }
      END { for (i = 1; i < n; ++i) if (line[i] != "") print line[i] }'
}

# Waits until the screen shows `line` (prompt and answer, one character a
# column) as a terminal `columns` wide shows it, on the last rows that hold
# anything, and nowhere else: above it stands the dialogue before it, the
# lines of the file `earlier` that hold anything, whole and in order.
wait_line_alone() {
  local line=$1 columns=$2 earlier=$3 deadline=$((SECONDS + 10))
  local prompt="${line%%: *}: "
  folded "$line" "$columns" >"$base.wanted"
  until rows_end_with "$base.wanted" &&
    [ -z "$(stale_lines_above "$prompt" "$earlier")" ] &&
    [ "$(lines_above "$prompt")" = "$(sed '/^$/d' "$earlier")" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "at $columns columns the screen should end with '$line' alone"
      echo "--- rows wanted:" >&2
      cat "$base.wanted" >&2
      echo "--- rows shown:" >&2
      rows | sed '/^$/d' | tail -n 12 >&2
      echo "--- lines above it that the dialogue never wrote:" >&2
      stale_lines_above "$prompt" "$earlier" >&2
      echo "--- the dialogue above it, as the screen holds it:" >&2
      lines_above "$prompt" >&2
      exit 1
    fi
    sleep 0.05
  done
}

# Waits for the next line of the job control parent's report and fails
# unless the whole of it matches the extended regular expression `wanted`;
# leaves it in `event`.
event=
next_event() {
  local deadline=$((SECONDS + 10)) line
  until line=$(sed -n "$((events + 1))p" "$base.report" 2>/dev/null) &&
    [ -n "$line" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the job control parent has not reported '$1' after 10 seconds"
      show_screen
      exit 1
    fi
    sleep 0.05
  done
  events=$((events + 1))
  if ! [[ $line =~ ^($1)$ ]]; then
    fail "the job control parent reports '$line', not '$1'"
    show_screen
    exit 1
  fi
  event=$line
}

# Continues the stopped program in the foreground, as fg does.
continue_job() {
  kill -USR1 "$(tmux_ display-message -p -t "$pane" '#{pane_pid}')"
  next_event continued
}

# Types `answer` and Enter, then waits for `next` on the last line.
answer() {
  typed "$1"
  keys Enter
  wait_last_line "$2"
}

# Starts the program in a pane of its own, under `sh` with `stty -g` before
# and after it. With `job_control`, under an interactive bash instead, so
# that Ctrl-Z and fg work as at a person's shell; with `output_to_file`, its
# standard output goes to the file $base.out instead of the terminal; with
# `job` (or `job_nonblocking`, for a terminal handed over in non-blocking
# mode), as the job of job_control_parent, which reports to $base.report.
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
  local environment=(env -i "PATH=$PATH" HOME=/nonexistent)
  [ "$term" = unset ] || environment+=("TERM=$term")
  [ -z "$inside_emacs" ] || environment+=("INSIDE_EMACS=$inside_emacs")
  local size=(-x "$width" -y "$height")
  if [ "${1:-}" = job ] || [ "${1:-}" = job_nonblocking ]; then
    [ -n "$parent" ] || { echo "no job control parent given" >&2; exit 2; }
    local nonblocking=()
    [ "$1" = job ] || nonblocking=(--nonblocking)
    rm -f "$base.report" "$base.stderr"
    events=0
    # The parent's own complaints would go to the program's standard error,
    # and fail the case as well.
    tmux_ -f "$base.tmux.conf" new-session -d -s "$pane" "${size[@]}" \
      "${environment[@]}" LC_ALL= LANG=C.UTF-8 \
      sh -c 'exec "$@" 2>"$0"' "$base.stderr" "$parent" "$base.report" \
      "${nonblocking[@]}" "$program"
    next_event 'started [0-9]+'
    job=${event#started }
  elif [ "${1:-}" = job_control ]; then
    tmux_ -f "$base.tmux.conf" new-session -d -s "$pane" "${size[@]}" \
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
    tmux_ -f "$base.tmux.conf" new-session -d -s "$pane" "${size[@]}" \
      "${environment[@]}" sh "$base.sh"
  fi
  # Every byte the program writes from here on, for the cases that check
  # what it sends.
  tmux_ pipe-pane -o -t "$pane" "cat >>'$base.output'"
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

# Standard error of a job of job_control_parent, once it has ended.
expect_no_errors() {
  if [ -s "$base.stderr" ]; then
    fail "standard error is not empty:"
    cat "$base.stderr" >&2
  fi
}

# The farewell of a job of job_control_parent: status 0, the terminal's
# modes as they were, nothing on standard error.
job_farewell() {
  wait_line "Exit Program. Good Bye!"
  next_event 'exited 0 modes-kept'
  expect_no_errors
}

# Searches for the movie NAME of YEAR, from the main menu, and fails unless
# its information block is what the search shows.
expect_found() {
  answer 5 "Enter movie name:"
  answer "$1" "Enter year:"
  answer "$2" "Enter option:"
  # The information block: the two lines after the last year asked for.
  if [ "$(screen | sed -e 's/ *$//' -e '/^$/d' |
    awk -v asked="Enter year: $2" '$0 == asked { n = NR } { line[NR] = $0 }
      END { print line[n + 1]; print line[n + 2] }')" != \
    "Current Movie Information"$'\n'"Movie name: $1" ]; then
    fail "no movie '$1' of $2 was stored"
    show_screen
  fi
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

# Adds COUNT movies by one paste from the main menu, their names made by the
# printf FORMAT from 1 to COUNT, each of 2000, R, 3, and waits for the menu.
add_movies_by_paste() {  # COUNT FORMAT
  local i
  for ((i = 1; i <= $1; i++)); do
    printf "2\n$2\n2000\nR\n3\n" "$i"
  done >"$base.paste"
  tmux_ load-buffer -b adds "$base.paste"
  tmux_ paste-buffer -d -b adds -t "$pane"
  local deadline=$((SECONDS + 60))
  until [ "$(screen | grep -c -xF "Movie added to the Queue!")" = "$1" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the $1 movies were not all added"; show_screen; exit 1
    fi
    sleep 0.2
  done
  wait_last_line "Enter option:"
}

# The rows of the last Tab listing of COUNT names on the screen, between its
# question and the line drawn again, without their trailing blanks.
listing_after_question() {  # COUNT
  screen | sed 's/ *$//' | awk -v question="Display all $1 possibilities" '
    index($0, question) == 1 { listing = 1; next }
    listing && /^Enter movie name: / { exit }
    listing'
}

# The names of a listing in columns (on standard input), read down the
# columns, one a line.
read_down_columns() {
  awk -F '  +' '{ for (i = 1; i <= NF; ++i) if ($i != "") cell[NR, i] = $i
      if (NF > columns) columns = NF }
    END { for (c = 1; c <= columns; ++c) for (r = 1; r <= NR; ++r)
      if ((r, c) in cell) print cell[r, c] }'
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
    # Both listed under the line, in rows or in columns, then the line
    # again, its common part filled in.
    wait_last_line "Enter movie name: Night"
    wait_listed "Night Harbor"
    wait_listed "Night Train"
    typed "T"; keys Tab
    wait_last_line "Enter movie name: Night Train"
    keys Enter
    wait_last_line "Enter year:"
    answer 1990 "Enter option:"
    wait_line "Movie removed."
    list_queue
    # Once in the list of the two names, never in the listing.
    if [ "$(screen | sed 's/ *$//' | grep -c -E "$(as_listed "Night Train")")" != 1 ]; then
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
  keys_add_no_bytes_to_the_answer)
    # Each key as terminals send it, with and without parameters, at the
    # line "Night Harbor" (the cursor at its end, or first where the keys
    # before it say), then Z: what the line must show and store, "/"
    # between the outcomes a key may have. Then the answer is looked up.
    start
    year=1900
    while IFS='|' read -r -u 3 label sequence before stored; do
      [ -n "$label" ] || continue
      year=$((year + 1))
      answer 2 "Enter Movie Name:"
      typed "Night Harbor"
      # shellcheck disable=SC2086
      [ -z "$before" ] || keys $before
      send_bytes "$sequence"
      typed Z
      if ! name=$(wait_last_line_among "Enter Movie Name: " "$stored"); then
        fail "$label ($sequence): the line reads '$name', not 'Enter Movie Name: ${stored//\// or }'"
        name=${stored%%/*}
      fi
      keys Enter
      wait_last_line "Enter Year:"
      add_movie_after_name "$year" R 3
      expect_found "$name" "$year"
    done 3<<'TABLE'
Ctrl-Left|\033[1;5D||Night ZHarbor
Ctrl-Left twice|\033[1;5D\033[1;5D||ZNight Harbor
Ctrl-Left, rxvt|\033Od||Night ZHarbor
Alt-b|\033b||Night ZHarbor
Ctrl-Right|\033[1;5C|Home|NightZ Harbor
Ctrl-Right, rxvt|\033Oc|Home|NightZ Harbor
Alt-f|\033f|Home|NightZ Harbor
Alt-f twice|\033f\033f|Home|Night HarborZ
Ctrl-Delete|\033[3;5~|Home|Z Harbor
Ctrl-Delete after Ctrl-Left|\033[1;5D\033[3;5~||Night Z
Alt-d|\033d|Home|Z Harbor
Alt-Backspace|\033\177||Night Z
Alt-Backspace twice|\033\177\033\177||Z
Delete|\033[3~|Home|Zight Harbor
Left|\033[D||Night HarboZr
Left, SS3|\033OD||Night HarboZr
Right|\033[C|Home|NZight Harbor
Home|\033[H||ZNight Harbor
Home, SS3|\033OH||ZNight Harbor
Home, VT220|\033[1~||ZNight Harbor
End|\033[F|Home|Night HarborZ
End, VT220|\033[4~|Home|Night HarborZ
Ctrl-Home|\033[1;5H||ZNight Harbor/Night HarborZ
Ctrl-End|\033[1;5F|Home|Night HarborZ/ZNight Harbor
PageUp|\033[5~||Night HarborZ
PageDown|\033[6~||Night HarborZ
Ctrl-PageUp|\033[5;5~||Night HarborZ
Shift-PageDown|\033[6;2~||Night HarborZ
Insert|\033[2~||Night HarborZ
Shift-Insert|\033[2;2~||Night HarborZ
F1|\033OP||Night HarborZ
F1, rxvt|\033[11~||Night HarborZ
F1, Linux console|\033[[A||Night HarborZ
F5|\033[15~||Night HarborZ
F12|\033[24~||Night HarborZ
Shift-F5|\033[15;2~||Night HarborZ
Ctrl-F1|\033[1;5P||Night HarborZ
Shift-Left, Shift-Right|\033[1;2D\033[1;2C||Night HarborZ
Shift-Up, Shift-Down|\033[1;2A\033[1;2B||Night HarborZ
Alt-Left|\033[1;3D||Night HarborZ/Night HarboZr/Night ZHarbor
Alt-Left, rxvt|\033\033[D||Night HarborZ/Night HarboZr/Night ZHarbor
Ctrl-Left, old xterm|\033[5D||Night ZHarbor/Night HarboZr/Night HarborZ
Left, a count|\033[1D||Night HarboZr/Night HarborZ
Ctrl-A, CSI u|\033[97;5u||ZNight Harbor/Night HarborZ
Focus in and out|\033[I\033[O||Night HarborZ
Cursor position report|\033[12;40R||Night HarborZ
Mouse button, SGR|\033[<0;10;5M\033[<0;10;5m||Night HarborZ
TABLE
    typed 6; keys Enter
    farewell
    ;;
  emacs_keys_edit_the_answer)
    # Ctrl-K keeps what it cut for Ctrl-Y; Ctrl-B and Ctrl-F move by a
    # character. Ctrl-T swaps the characters before and under the cursor, or
    # at the end of the line the two before it, an accent with its letter.
    start
    answer 2 "Enter Movie Name:"
    typed "Harbor"; keys C-a C-k; typed "Nght "; keys C-y
    wait_last_line "Enter Movie Name: Nght Harbor"
    keys C-a C-f; typed "i"
    wait_last_line "Enter Movie Name: Night Harbor"
    keys C-e C-b C-b C-b; typed "x"
    wait_last_line "Enter Movie Name: Night Harxbor"
    keys BSpace
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    answer 2 "Enter Movie Name:"
    typed "aC"; keys C-b C-t; typed "e"; send_bytes '\314\201f'; keys C-t
    wait_last_line $'Enter Movie Name: Cafe\xcc\x81'
    answer "" "Enter Year:"
    add_movie_after_name 2001 R 3
    expect_found "Night Harbor" 1987
    expect_found $'Cafe\xcc\x81' 2001
    typed 6; keys Enter
    farewell
    ;;
  bracketed_paste_stores_the_text)
    # What a terminal sends for a paste when bracketed paste was left on:
    # the text alone is stored, at the end of the line and in front of it.
    start
    answer 2 "Enter Movie Name:"
    send_bytes '\033[200~Night Harbor\033[201~'
    wait_last_line "Enter Movie Name: Night Harbor"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    answer 2 "Enter Movie Name:"
    typed " Tide"; keys Home
    send_bytes '\033[200~Solar\033[201~'
    wait_last_line "Enter Movie Name: Solar Tide"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 2010 R 4
    expect_found "Night Harbor" 1987
    expect_found "Solar Tide" 2010
    typed 6; keys Enter
    farewell
    ;;
  multi_line_paste_answers_each_prompt)
    # Pasted at the main menu's prompt, plain and in brackets: each line is
    # the answer of the prompt after the last, in order, on its line.
    start
    printf '2\nNight Harbor\n1987\nPG-13\n3\n5\nNight Harbor\n1987\n' \
      >"$base.paste"
    tmux_ load-buffer -b lines "$base.paste"
    tmux_ paste-buffer -d -b lines -t "$pane"
    wait_line "Movie name: Night Harbor"
    wait_last_line "Enter option:"
    send_bytes '\033[200~2\rAmber Fields\r2004\rR\r5\r5\rAmber Fields\r2004\r\033[201~'
    wait_line "Movie name: Amber Fields"
    wait_last_line "Enter option:"
    expected=("Enter option: 2" "Enter Movie Name: Night Harbor"
      "Enter Year: 1987" "Rating: PG-13" "Ranking (1-5): 3"
      "Movie added to the Queue!" "Enter option: 5"
      "Enter movie name: Night Harbor" "Enter year: 1987"
      "Movie name: Night Harbor" "Rating: PG-13" "Enter option: 2"
      "Enter Movie Name: Amber Fields" "Enter Year: 2004" "Rating: R"
      "Ranking (1-5): 5" "Movie added to the Queue!" "Enter option: 5"
      "Enter movie name: Amber Fields" "Enter year: 2004"
      "Movie name: Amber Fields" "Rating: R")
    printf '%s\n' "${expected[@]}" >"$base.expected"
    # The lines of the screen that are lines of the dialogue above, in the
    # order the screen shows them.
    screen | sed 's/ *$//' | grep -xF -f "$base.expected" >"$base.shown"
    if ! cmp -s "$base.expected" "$base.shown"; then
      fail "the pasted answers are not each on its prompt's line, in order:"
      diff -u "$base.expected" "$base.shown" >&2
    fi
    typed 6; keys Enter
    farewell
    ;;
  type_ahead_reaches_the_shell)
    # 6, Enter and a command in one go at the main menu: the program ends
    # and the shell runs the command.
    start job_control
    send_bytes '6\recho typed ahead\r'
    wait_line "Exit Program. Good Bye!"
    expect_end 0
    wait_line "typed ahead"
    ;;
  resize_redraws_the_line)
    # An answer longer than the window, which then widens and narrows while
    # the answer is edited: each time, the prompt and line are drawn at the
    # new width with nothing stale left anywhere on the screen.
    # Both where the editor knows that the terminal rejoins its rows
    # (TERM=screen) and where it asks the cursor's place (xterm-256color).
    for term in screen xterm-256color; do
      rm -f "$base.after"
      width=20 height=24
      start
      answer 2 "Enter Movie Name:"
      menu=("Welcome to the Vidalto Movie Menu!" "" "1. Display Movie Queue"
        "2. Add Movie to Queue" "3. Edit Movie in Queue"
        "4. Remove Movie from Queue" "5. Search for Movie in Queue"
        "6. Exit Program" "Enter option: 2")
      printf '%s\n' "${menu[@]}" >"$base.earlier"
      text="The quick brown fox jumps over the lazy dog again"
      typed "$text"
      wait_line_alone "Enter Movie Name: $text" 20 "$base.earlier"
      # At once, before any key, and again after keys.
      tmux_ resize-window -t "$pane" -x 50
      wait_line_alone "Enter Movie Name: $text" 50 "$base.earlier"
      repeat_keys Left 10; typed "+++"; keys BSpace
      text="The quick brown fox jumps over the lazy++ dog again"
      wait_line_alone "Enter Movie Name: $text" 50 "$base.earlier"
      tmux_ resize-window -t "$pane" -x 30
      wait_line_alone "Enter Movie Name: $text" 30 "$base.earlier"
      keys End; typed " now"
      text="The quick brown fox jumps over the lazy++ dog again now"
      wait_line_alone "Enter Movie Name: $text" 30 "$base.earlier"
      tmux_ resize-window -t "$pane" -x 80
      keys Enter
      wait_last_line "Enter Year:"
      add_movie_after_name 1987 PG-13 3
      expect_found "$text" 1987
      typed 6; keys Enter
      farewell
      finish
    done
    ;;
  tall_answer_kept_in_the_history)
    # An answer typed taller than the window scrolls it as any text written
    # at its bottom does: the prompt and the answer's first rows go into the
    # terminal's history, so that after Enter it holds them all, in order,
    # wrapped by the terminal itself: copied, they are one line, the answer.
    width=40 height=10
    start
    answer 2 "Enter Movie Name:"
    text=
    for i in $(seq -w 1 60); do
      typed "00${i}_____"
      text+="00${i}_____"
    done
    wait_last_line "__0057_____0058_____0059_____0060_____"
    keys Enter
    wait_last_line "Enter Year:"
    printf '%s\n' "Enter Movie Name: $text" >"$base.wanted"
    screen | sed 's/ *$//' |
      awk '/^Enter Movie Name: /{ kept = 1 } /^Enter Year:/{ kept = 0 } kept' \
        >"$base.shown"
    if ! cmp -s "$base.wanted" "$base.shown"; then
      fail "the history should hold the whole answer (-), not (+):"
      diff -u "$base.wanted" "$base.shown" >&2
    fi
    add_movie_after_name 1987 PG-13 3
    typed 6; keys Enter
    farewell
    ;;
  tab_lists_below_a_wrapped_line)
    # At 20 columns, a line of four rows with the cursor on the first: the
    # names are listed below the whole line, each on a clean row, and the
    # line is drawn again below them.
    width=20 height=24
    start
    add_movie "Night Harbor" 1987 PG-13 3
    add_movie "Night Train" 1990 R 4
    answer 5 "Enter movie name:"
    xs=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx listings=0
    typed "Night$xs"
    repeat_keys Left 40
    keys Tab
    # Above the names, the line as it was or with their common part
    # already filled in.
    for before in "Night$xs" "Night $xs"; do
      { folded "Enter movie name: $before" 20
        printf '%s\n' "Night Harbor" "Night Train"
        folded "Enter movie name: Night $xs" 20
      } >"$base.wanted.$((++listings))"
    done
    wait_rows_end_with "$base.wanted.1" "$base.wanted.2"
    keys C-k; typed "T"; keys Tab
    folded "Enter movie name: Night Train" 20 >"$base.wanted"
    wait_rows_end_with "$base.wanted"
    keys Enter
    wait_last_line "Enter year:"
    answer 1990 "Enter option:"
    wait_line "Movie name: Night Train"
    typed 6; keys Enter
    farewell
    ;;
  combining_accent_edits_with_its_base)
    # e and U+0301 (a decomposed é) are one character for Backspace, Left,
    # Right and Delete.
    accent=$'\xcc\x81'
    start
    answer 2 "Enter Movie Name:"
    typed "Cafe"; send_bytes '\314\201'
    wait_last_line "Enter Movie Name: Cafe$accent"
    keys BSpace
    wait_last_line "Enter Movie Name: Caf"
    typed "e"
    wait_last_line "Enter Movie Name: Cafe"
    answer "" "Enter Year:"
    add_movie_after_name 2001 R 3
    answer 2 "Enter Movie Name:"
    typed "Cafe"; send_bytes '\314\201'; keys Left; typed "X"
    wait_last_line "Enter Movie Name: CafXe$accent"
    answer "" "Enter Year:"
    add_movie_after_name 2002 R 3
    answer 2 "Enter Movie Name:"
    typed "Cafe"; send_bytes '\314\201 Noir'; keys Home Right Right Right Right
    typed "s"
    wait_last_line "Enter Movie Name: Cafe${accent}s Noir"
    keys Left Left Delete
    wait_last_line "Enter Movie Name: Cafs Noir"
    answer "" "Enter Year:"
    add_movie_after_name 2003 R 3
    expect_found "Cafe" 2001
    expect_found "CafXe$accent" 2002
    expect_found "Cafs Noir" 2003
    typed 6; keys Enter
    farewell
    ;;
  control_characters_listed_as_carets)
    # Names holding ESC [7m, a bell and a carriage return (entered with
    # Ctrl-V) are listed as the line shows them, and the listing neither
    # turns the terminal to reverse video nor overwrites its own row.
    start
    answer 2 "Enter Movie Name:"
    typed "Night"; keys C-v Escape
    wait_last_line "Enter Movie Name: Night^["
    typed "[7mHarbor"
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    answer 2 "Enter Movie Name:"
    typed "Night"; keys C-v C-g
    wait_last_line "Enter Movie Name: Night^G"
    typed "Train"
    answer "" "Enter Year:"
    add_movie_after_name 1990 R 4
    answer 5 "Enter movie name:"
    typed "Ni"; keys Tab
    wait_listed 'Night\^\[\[7mHarbor'
    wait_listed 'Night\^GTrain'
    wait_last_line "Enter movie name: Night"
    if tmux_ capture-pane -p -e -t "$pane" |
      grep -qE $'\033\\[([0-9;]*;)?7m'; then
      fail "the listing turned the terminal to reverse video"
    fi
    keys C-u; typed "x"; keys Enter
    answer 1 "Enter option:"
    # Ctrl-V Ctrl-M: a carriage return, not the line feed the terminal
    # would make of it by itself.
    answer 2 "Enter Movie Name:"
    typed "Night"; keys C-v C-m
    wait_last_line "Enter Movie Name: Night^M"
    typed "Dawn"
    answer "" "Enter Year:"
    add_movie_after_name 2001 R 2
    answer 5 "Enter movie name:"
    typed "Ni"; keys Tab
    wait_listed 'Night\^MDawn'
    keys C-u; typed "x"; keys Enter
    answer 1 "Enter option:"
    typed 6; keys Enter
    farewell
    ;;
  many_candidates_ask_first)
    # 150 names at 80x24, more rows than the screen has: a question first;
    # y lists them in sorted columns, n lists nothing; either way the line
    # comes back and editing goes on.
    width=80 height=24
    start
    add_movies_by_paste 150 "Night Harbor Part %03d"
    answer 5 "Enter movie name:"
    typed "Night Harbor Part "; keys Tab
    wait_last_line "Display all 150 possibilities? (y or n)"
    typed y
    wait_last_line "Enter movie name: Night Harbor Part"
    listing_after_question 150 >"$base.listing"
    if awk 'length($0) > 80 { found = 1 } END { exit !found }' \
      "$base.listing"; then
      fail "a row of the listing is wider than the terminal"
    fi
    sed -i '/^$/d' "$base.listing"
    if [ "$(awk -F '  +' 'NF > most { most = NF } END { print most + 0 }' \
      "$base.listing")" -lt 2 ]; then
      fail "the names are not listed in columns"
    fi
    for ((i = 1; i <= 150; i++)); do printf 'Night Harbor Part %03d\n' "$i"
    done >"$base.names"
    # Sorted read along the rows, or down the columns.
    awk -F '  +' '{ for (i = 1; i <= NF; ++i) if ($i != "") print $i }' \
      "$base.listing" >"$base.across"
    read_down_columns <"$base.listing" >"$base.down"
    if ! cmp -s "$base.names" "$base.across" &&
      ! cmp -s "$base.names" "$base.down"; then
      fail "the listing is not every name once, sorted:"
      head -n 20 "$base.listing" >&2
    fi
    typed "042"; keys Enter
    wait_last_line "Enter year:"
    answer 2000 "Enter option:"
    wait_line "Movie name: Night Harbor Part 042"
    answer 5 "Enter movie name:"
    typed "Night Harbor Part "; keys Tab
    wait_last_line "Display all 150 possibilities? (y or n)"
    typed n
    wait_last_line "Enter movie name: Night Harbor Part"
    if screen | awk '/^Display all 150 possibilities/ { n = NR }
        { line[NR] = $0 }
        END { for (i = n + 1; i <= NR; ++i) print line[i] }' |
      grep -q "Part [0-9][0-9][0-9]"; then
      fail "n listed names"
    fi
    typed "150"; keys Enter
    wait_last_line "Enter year:"
    answer 2000 "Enter option:"
    wait_line "Movie name: Night Harbor Part 150"
    typed 6; keys Enter
    farewell
    ;;
  resize_at_the_question_lists_at_the_new_width)
    # 150 names asked about at 40 columns; the window narrows to 20 while
    # the question waits, and y lists them laid out for 20 columns: no row
    # wider than that, every name once, sorted down the columns. The line
    # comes back below them, and the name typed after it is stored.
    width=40 height=24
    start
    add_movies_by_paste 150 "Night %03d"
    answer 5 "Enter movie name:"
    typed "Ni"; keys Tab
    wait_last_line "Display all 150 possibilities? (y or n)"
    tmux_ resize-window -t "$pane" -x 20
    # The terminal has cut the question's row in two at the new width.
    wait_last_line "$(folded "Display all 150 possibilities? (y or n)" 20 |
      tail -n 1)"
    typed y
    folded "Enter movie name: Night" 20 >"$base.wanted"
    wait_rows_end_with "$base.wanted"
    # Back at 40 columns the line is drawn again on one row.
    tmux_ resize-window -t "$pane" -x 40
    wait_last_line "Enter movie name: Night"
    listing_after_question 150 | sed '/^$/d' >"$base.listing"
    if awk 'length($0) > 20 { found = 1 } END { exit !found }' \
      "$base.listing"; then
      fail "a row of the listing is wider than the 20 columns at the answer:"
      head -n 5 "$base.listing" >&2
    fi
    for ((i = 1; i <= 150; i++)); do printf 'Night %03d\n' "$i"
    done >"$base.names"
    read_down_columns <"$base.listing" >"$base.down"
    if ! cmp -s "$base.names" "$base.down"; then
      fail "the listing is not every name once, sorted down the columns:"
      head -n 5 "$base.listing" >&2
    fi
    typed "042"; keys Enter
    wait_last_line "Enter year:"
    answer 2000 "Enter option:"
    wait_line "Movie name: Night 042"
    typed 6; keys Enter
    farewell
    ;;
  ctrl_z_at_the_question_then_fg_asks_below_the_line)
    # 30 names on a screen of 8 rows: a question first. Stopped there and
    # brought back with fg, below the shell's messages, the prompt and line
    # come back with the question below them, and n goes on with the line.
    width=40 height=8
    start job_control
    add_movies_by_paste 30 "Night %03d"
    answer 5 "Enter movie name:"
    typed "Ni"; keys Tab
    wait_last_line "Display all 30 possibilities? (y or n)"
    keys C-z
    wait_last_line '$'
    typed fg
    keys Enter
    printf '%s\n' "Enter movie name: Night 0" \
      "Display all 30 possibilities? (y or n)" >"$base.wanted"
    wait_rows_end_with "$base.wanted"
    typed n
    wait_last_line "Enter movie name: Night 0"
    typed "07"; keys Enter
    wait_last_line "Enter year:"
    answer 2000 "Enter option:"
    wait_line "Movie name: Night 007"
    typed 6; keys Enter
    farewell
    ;;
  ctrl_z_stops_the_program_itself)
    # Under a parent that restores nothing: at the stop the terminal has the
    # modes it had before the run, the stopped process is the program, and
    # continued it draws its line again and goes on editing.
    start job
    answer 2 "Enter Movie Name:"
    typed "Night"
    keys C-z
    next_event "stopped $(kill -l TSTP) modes-kept"
    state=$(ps -o stat= -p "$job")
    [[ $state == T* ]] || fail "the program is not stopped itself ($state)"
    continue_job
    wait_last_line "Enter Movie Name: Night"
    typed " Harbor"
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    job_farewell
    ;;
  stopped_by_other_signals_then_continued)
    # SIGSTOP and SIGTTOU stop the program where it is; continued, it goes
    # on with the line it was editing.
    start job
    answer 2 "Enter Movie Name:"
    typed "Night"
    kill -STOP "$job"
    next_event "stopped $(kill -l STOP) .*"
    continue_job
    typed " Harbor"
    wait_last_line "Enter Movie Name: Night Harbor"
    keys Enter
    wait_last_line "Enter Year:"
    typed "19"
    kill -TTOU "$job"
    next_event "stopped $(kill -l TTOU) .*"
    continue_job
    typed "87"
    answer "" "Rating:"
    answer PG-13 "Ranking (1-5):"
    answer 3 "Enter option:"
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    job_farewell
    ;;
  modes_kept_at_death_by_signal)
    # A signal that ends the program in the middle of an answer, by its key
    # or sent: once the program has died of it, the terminal has the modes
    # it had before the run, under a parent that puts none back.
    while read -r -u 3 signal key; do
      start job
      answer 2 "Enter Movie Name:"
      typed "Half typed"
      wait_last_line "Enter Movie Name: Half typed"
      if [ -n "$key" ]; then keys "$key"; else kill -"$signal" "$job"; fi
      next_event "killed $(kill -l "$signal") modes-kept"
      expect_no_errors
      finish
    done 3<<'TABLE'
INT C-c
QUIT C-\
TERM
HUP
ALRM
USR1
TABLE
    ;;
  nonblocking_terminal_works)
    # A terminal handed over in non-blocking mode is waited for, without
    # spinning, and the dialogue goes on as usual.
    start job_nonblocking
    add_movie "Night Harbor" 1987 PG-13 3
    answer 5 "Enter movie name:"
    ticks() { awk '{ print $14 + $15 }' "/proc/$job/stat"; }
    before=$(ticks)
    sleep 1
    after=$(ticks)
    if [ $((after - before)) -gt 50 ]; then
      fail "waiting for a key took $((after - before)) clock ticks of CPU in a second"
    fi
    answer "Night Harbor" "Enter year:"
    answer 1987 "Enter option:"
    wait_line "Movie name: Night Harbor"
    typed 6; keys Enter
    job_farewell
    ;;
  empty_answer_asks_again)
    # Enter on an empty line: the error, then the same prompt, and the
    # dialogue goes on.
    start
    keys Enter
    wait_last_line "Enter option:"
    for prompt in "Enter option:" "Enter Movie Name:" "Enter Year:"; do
      [ "$prompt" = "Enter option:" ] || keys Enter
      wait_last_line "$prompt"
      if [ "$(screen | sed -e 's/ *$//' -e '/^$/d' | tail -n 3)" != \
        "$prompt"$'\n'"Error: Please provide a value."$'\n'"$prompt" ]; then
        fail "an empty answer at '$prompt' should give the error, then the prompt again"
        show_screen
      fi
      case $prompt in
        "Enter option:") answer 2 "Enter Movie Name:" ;;
        "Enter Movie Name:") answer "Night Harbor" "Enter Year:" ;;
      esac
    done
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    farewell
    ;;
  ctrl_d_deletes_under_the_cursor)
    # Inside a line, and at the start of one that holds something, Ctrl-D
    # deletes the character under the cursor; only on an empty line it
    # ends the input.
    start
    answer 2 "Enter Movie Name:"
    typed "xNighxt Harbor"; keys Home C-d
    wait_last_line "Enter Movie Name: Nighxt Harbor"
    keys End; repeat_keys Left 9; keys C-d
    wait_last_line "Enter Movie Name: Night Harbor"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    answer 2 "Enter Movie Name:"
    keys C-d
    wait_line "Exit Program. Good Bye!"
    expect_end 0
    if [ "$(screen | sed -e 's/ *$//' -e '/^$/d' | grep -v '^status=' |
      tail -n 2)" != "Enter Movie Name:"$'\n'"Exit Program. Good Bye!" ]; then
      fail "Ctrl-D on an empty line should end the prompt's line, then the farewell"
      show_screen
    fi
    if screen | grep -qF '^D'; then fail "Ctrl-D was echoed"; fi
    ;;
  ctrl_u_and_ctrl_k_after_a_recall)
    # An answer recalled with Up is edited like one typed: Ctrl-K cuts from
    # the cursor to the end, Ctrl-U from the start to the cursor.
    start
    add_movie "Night Harbor" 1987 PG-13 3
    answer 2 "Enter Movie Name:"
    # The answers so far, latest first: 2, 3, PG-13, 1987, Night Harbor.
    repeat_keys Up 5
    wait_last_line "Enter Movie Name: Night Harbor"
    repeat_keys Left 7; keys C-k
    wait_last_line "Enter Movie Name: Night"
    answer "" "Enter Year:"
    add_movie_after_name 1990 R 4
    answer 2 "Enter Movie Name:"
    repeat_keys Up 10
    wait_last_line "Enter Movie Name: Night Harbor"
    repeat_keys Left 6; keys C-u
    wait_last_line "Enter Movie Name: Harbor"
    answer "" "Enter Year:"
    add_movie_after_name 2004 R 5
    expect_found "Night" 1990
    expect_found "Harbor" 2004
    typed 6; keys Enter
    farewell
    ;;
  ctrl_space_does_nothing)
    # Ctrl-Space sends a NUL byte: it adds nothing, and the next key, Enter
    # too, does what it always does.
    start
    answer 2 "Enter Movie Name:"
    typed "Night"; keys C-Space; typed " Harbor"
    wait_last_line "Enter Movie Name: Night Harbor"
    keys C-Space Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    farewell
    ;;
  tab_against_a_cut_utf8_character)
    # A name that ends inside a UTF-8 character completes whole, from a
    # prefix and from the name typed up to inside that character.
    start
    answer 2 "Enter Movie Name:"
    send_bytes 'Night Harbor\342\200\r'
    wait_last_line "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    answer 5 "Enter movie name:"
    typed "Night"; keys Tab Enter
    wait_last_line "Enter year:"
    answer 1987 "Enter option:"
    wait_line "Current Movie Information"
    answer 5 "Enter movie name:"
    send_bytes 'Night Harbor\342'; keys Tab Enter
    wait_last_line "Enter year:"
    answer 1987 "Enter option:"
    if [ "$(screen | grep -c -xF "Current Movie Information")" != 2 ]; then
      fail "the name completed from a cut character was not found"
      show_screen
    fi
    typed 6; keys Enter
    farewell
    ;;
  stopped_in_the_background_gets_the_modes_back)
    # A read from the background (SIGTTIN) and a write there (SIGTTOU) stop
    # the program with the modes of before; brought back to the foreground
    # it edits on.
    start job
    answer 2 "Enter Movie Name:"
    typed "Night"
    wait_last_line "Enter Movie Name: Night"
    for signal in TTIN TTOU TSTP; do
      kill -"$signal" "$job"
      next_event "stopped $(kill -l "$signal") modes-kept"
      continue_job
    done
    typed " Harbor"
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    job_farewell
    ;;
  ctrl_l_clears_the_screen)
    # Ctrl-L: the screen is cleared, the prompt and the line drawn again at
    # its top, and editing goes on there.
    start
    answer 2 "Enter Movie Name:"
    typed "Night Har"
    wait_last_line "Enter Movie Name: Night Har"
    keys C-l
    printf '%s\n' "Enter Movie Name: Night Har" >"$base.wanted"
    wait_rows_are "$base.wanted"
    typed "bor"
    wait_last_line "Enter Movie Name: Night Harbor"
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    expect_found "Night Harbor" 1987
    typed 6; keys Enter
    farewell
    ;;
  prompt_columns_first_and_after_ctrl_d)
    # The cursor stands just after the first prompt; after Ctrl-D hands a
    # line on without a newline, the next prompt follows it on its row, and
    # its answer is drawn after it, the row before kept.
    start
    wait_cursor_column 14
    answer 2 "Enter Movie Name:"
    typed "Solar Tide"; keys C-d
    wait_last_line "Enter Movie Name: Solar TideEnter Year:"
    wait_cursor_column 40
    typed "1987"
    wait_last_line "Enter Movie Name: Solar TideEnter Year: 1987"
    keys Enter
    wait_last_line "Rating:"
    if [ "$(rows | sed '/^$/d' | tail -n 2 | head -n 1)" != \
      "Enter Movie Name: Solar TideEnter Year: 1987" ]; then
      fail "the row of the answer handed on with Ctrl-D was not kept"
      show_screen
    fi
    answer R "Ranking (1-5):"
    answer 4 "Enter option:"
    expect_found "Solar Tide" 1987
    typed 6; keys Enter
    farewell
    ;;
  narrowing_with_the_cursor_at_the_end)
    # A wrapped answer, the cursor at its end, as the window narrows and
    # narrows again: the line is drawn whole at each width, and the dialogue
    # above it stays as it was. Under TERM=screen the editor knows that the
    # terminal rejoins its rows; under xterm-256color it does not, and asks
    # where the cursor stands where that tells the kinds apart, which tmux
    # answers.
    width=50 height=24
    menu=("Welcome to the Vidalto Movie Menu!" "" "1. Display Movie Queue"
      "2. Add Movie to Queue" "3. Edit Movie in Queue"
      "4. Remove Movie from Queue" "5. Search for Movie in Queue"
      "6. Exit Program" "Enter option: 2")
    printf '%s\n' "${menu[@]}" >"$base.earlier"
    text="The quick brown fox jumps over the lazy dog and on and on"
    for term in screen xterm-256color; do
      rm -f "$base.after" "$base.output"
      width=50
      start
      answer 2 "Enter Movie Name:"
      typed "$text"
      wait_line_alone "Enter Movie Name: $text" 50 "$base.earlier"
      for columns in 40 25 60; do
        tmux_ resize-window -t "$pane" -x "$columns"
        wait_line_alone "Enter Movie Name: $text" "$columns" "$base.earlier"
      done
      keys Enter
      wait_last_line "Enter Year:"
      add_movie_after_name 1987 PG-13 3
      expect_found "$text" 1987
      typed 6; keys Enter
      farewell
      finish
    done
    ;;
  lone_utf8_lead_byte_is_kept)
    # A byte that begins a character of two, with nothing after it: shown
    # as the byte it is, stored as it came, and the dialogue goes on.
    start
    answer 2 "Enter Movie Name:"
    send_bytes 'Night\303'
    wait_last_line 'Enter Movie Name: Night\xC3'
    typed " Harbor"
    wait_last_line 'Enter Movie Name: Night\xC3 Harbor'
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    typed 6; keys Enter
    farewell
    ;;
  wide_characters_in_a_wrapped_line)
    # At 20 columns, a prompt of 18 and six characters two columns wide:
    # the first fits on the prompt's row. A character typed at the line's
    # start pushes it to the next row, and none of them is lost.
    width=20 height=24
    start
    answer 2 "Enter Movie Name:"
    wide=$'\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe6\x98\xa0\xe7\x94\xbb'
    typed "$wide"
    printf '%s\n' "Enter Movie Name: ${wide:0:1}" "${wide:1}" >"$base.wanted"
    wait_rows_end_with "$base.wanted"
    keys Home; typed "X"
    printf '%s\n' "Enter Movie Name: X" "$wide" >"$base.wanted"
    wait_rows_end_with "$base.wanted"
    keys Enter
    wait_last_line "Enter Year:"
    add_movie_after_name 2001 R 3
    expect_found "X$wide" 2001
    typed 6; keys Enter
    farewell
    ;;
  paste_past_the_farewell_is_dropped)
    # A paste that goes on past the exit option, marked as a terminal marks
    # it: the program reads the rest of it and drops it, so that the shell
    # runs none of its lines and no marker is left on its prompt.
    start job_control
    printf '6\necho pasted line ran\ntouch %s\necho pasted too\n' \
      "$base.touched" >"$base.paste"
    tmux_ load-buffer -b farewell "$base.paste"
    tmux_ paste-buffer -p -d -b farewell -t "$pane"
    wait_line "Exit Program. Good Bye!"
    expect_end 0
    wait_last_line '$'
    # Time for a shell to run what it was given, had it been given anything.
    sleep 1
    if screen | grep -qx 'pasted \(line ran\|too\)'; then
      fail "the shell ran lines of the paste"
    fi
    [ ! -e "$base.touched" ] || fail "the shell ran the paste's touch"
    [ "$(last_line)" = '$' ] || fail "the shell's prompt reads '$(last_line)'"
    ;;
  ctrl_v_quotes_the_signal_keys)
    # Ctrl-V and then Ctrl-C, Ctrl-Z or Ctrl-\: the character goes into the
    # answer, shown as ^C, ^Z, ^\, and no signal is sent.
    start
    answer 2 "Enter Movie Name:"
    typed "Night"
    for key in C-c C-z 'C-\'; do
      keys C-v
      # A person's two keys, not one paste: the second comes once the
      # editor has the first.
      sleep 0.3
      keys "$key"
    done
    typed "Harbor"
    wait_last_line 'Enter Movie Name: Night^C^Z^\Harbor'
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    answer 5 "Enter movie name:"
    keys Up Up Up Up Up
    wait_last_line 'Enter movie name: Night^C^Z^\Harbor'
    answer "" "Enter year:"
    answer 1987 "Enter option:"
    wait_line "Current Movie Information"
    typed 6; keys Enter
    farewell
    ;;
  undo_goes_back_step_by_step)
    # Ctrl-_ and Ctrl-X Ctrl-U take back one change at a time, back to the
    # line as it was begun, and no further.
    start
    answer 2 "Enter Movie Name:"
    typed "Night"; wait_last_line "Enter Movie Name: Night"
    typed " Harbor"; wait_last_line "Enter Movie Name: Night Harbor"
    keys C-w
    wait_last_line "Enter Movie Name: Night"
    keys C-_
    wait_last_line "Enter Movie Name: Night Harbor"
    keys C-_
    wait_last_line "Enter Movie Name: Night"
    keys C-x C-u
    wait_last_line "Enter Movie Name:"
    keys C-_
    typed "Amber"
    wait_last_line "Enter Movie Name: Amber"
    answer "" "Enter Year:"
    add_movie_after_name 2004 R 5
    expect_found "Amber" 2004
    typed 6; keys Enter
    farewell
    ;;
  search_finds_an_earlier_answer)
    # Ctrl-R finds an answer of the run by a word in it; Enter takes it.
    # Ctrl-G gives the line back as it was before the search.
    start
    add_movie "Night Harbor" 1987 PG-13 3
    add_movie "Amber Fields" 2004 R 5
    answer 5 "Enter movie name:"
    keys C-r; typed "Harb"
    wait_last_line '(reverse-i-search)`Harb'"'"': Night Harbor'
    keys Enter
    wait_last_line "Enter year:"
    answer 1987 "Enter option:"
    wait_line "Movie name: Night Harbor"
    answer 5 "Enter movie name:"
    typed "Am"; keys C-r; typed "Fie"
    wait_last_line '(reverse-i-search)`Fie'"'"': Amber Fields'
    keys C-g
    wait_last_line "Enter movie name: Am"
    typed "ber Fields"
    answer "" "Enter year:"
    answer 2004 "Enter option:"
    wait_line "Movie name: Amber Fields"
    typed 6; keys Enter
    farewell
    ;;
  dumb_or_unknown_terminal_edits_in_one_row)
    # TERM unset, empty, dumb or naming no terminal known: the keys are
    # decoded as at any terminal and the answer edited on one row, drawn with
    # carriage returns and blanks alone: not one escape sequence is sent.
    for term in dumb unset "" unknown-terminal; do
      rm -f "$base.output" "$base.after"
      start
      answer 2 "Enter Movie Name:"
      typed "Nght Harbr"; keys Left; typed "o"; keys Home Right; typed "i"
      wait_last_line "Enter Movie Name: Night Harbor"
      keys End BSpace; typed "r"
      answer "" "Enter Year:"
      add_movie_after_name 1987 PG-13 3
      expect_found "Night Harbor" 1987
      typed 6; keys Enter
      farewell
      [ -s "$base.output" ] || fail "nothing of the program's output was kept"
      if grep -q $'\033' "$base.output"; then
        fail "an escape sequence was sent at TERM '$term'"
      fi
      finish
    done
    ;;
  emacs_shell_buffer_reads_plainly)
    # TERM dumb and INSIDE_EMACS set, as in an Emacs shell buffer: nothing
    # is edited, the terminal echoes the keys, and an arrow key's bytes are
    # part of the answer, as from a pipe.
    term=dumb inside_emacs=29.1,comint
    start
    answer 2 "Enter Movie Name:"
    typed "Night"; keys Left; typed " Harbor"
    answer "" "Enter Year:"
    add_movie_after_name 1987 PG-13 3
    list_queue
    wait_line 'Night^[[D Harbor'
    typed 6; keys Enter
    farewell
    [ -s "$base.output" ] || fail "nothing of the program's output was kept"
    if grep -q $'\033\\[?2004' "$base.output"; then
      fail "the terminal was asked to mark pastes"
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
