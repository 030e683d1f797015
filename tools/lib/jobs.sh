# shellcheck shell=bash
# Runs steps side by side, as many at once as there are slots, each one when the steps it needs
# have ended, and prints their results in the order they were added. Sourced by tools/test.
#
#   jobs_add NAME WEIGHT "NEEDS" COMMAND [ARGS...]
#       a step that takes WEIGHT slots (a build that runs several compilers at once takes more
#       than one; at most all of them; 0: none, it runs beside the others, say at a lower CPU
#       priority of its own), starts once every step named in NEEDS has ended, and
#       runs COMMAND in a subshell with its output in $JOBS_DIR/NAME.out. The command reports
#       through jobs_record; the steps it needs tell how they went by jobs_ok.
#   jobs_first NAME...   steps to start before all others whenever they can (the critical path)
#   jobs_run SLOTS       runs every step; prints each one's results once it and every step
#                        added before it have ended. Inside a step JOBS_SLOTS is its weight.
#   jobs_record STATUS PASSED FAILED TEXT [TAIL_FILE]
#       (inside a step) one line of the summary: STATUS is PASS, FAIL or SKIP; the counts add up
#       to the closing line; a failure's TAIL_FILE has its last lines shown with it
#   jobs_ok NAME         whether that step has ended and recorded no failure (a step that ends
#                        well may record nothing)
#
# After jobs_run: JOBS_PASSED, JOBS_FAILED, JOBS_SKIPPED and JOBS_SUMMARY (the lines in order).

JOBS_NAMES=()
JOBS_PRIORITY=()
declare -A JOBS_WEIGHT=() JOBS_NEEDS=() JOBS_COMMAND=() JOBS_STATE=() JOBS_PID_NAME=()
JOBS_SUMMARY=()
JOBS_PASSED=0 JOBS_FAILED=0 JOBS_SKIPPED=0

jobs_add() {
  local name=$1 weight=$2 needs=$3
  shift 3
  JOBS_NAMES+=("$name")
  JOBS_WEIGHT[$name]=$weight
  JOBS_NEEDS[$name]=$needs
  JOBS_COMMAND[$name]=$(printf '%q ' "$@")
  JOBS_STATE[$name]=waiting
}

jobs_first() { JOBS_PRIORITY+=("$@"); }

jobs_record() {  # jobs_record STATUS PASSED FAILED TEXT [TAIL_FILE]
  printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "${5:-}" >>"$JOBS_DIR/$JOBS_NAME.result"
}

jobs_ok() {
  [[ -f $JOBS_DIR/$1.result ]] && ! grep -q '^FAIL' "$JOBS_DIR/$1.result"
}

jobs_ready() {
  local need
  for need in ${JOBS_NEEDS[$1]}; do
    [[ ${JOBS_STATE[$need]:-done} == done ]] || return 1
  done
}

jobs_start() {
  local name=$1
  JOBS_STATE[$name]=running
  : >"$JOBS_DIR/$name.result"
  (
    JOBS_NAME=$name
    JOBS_SLOTS=${JOBS_WEIGHT[$name]}
    eval "${JOBS_COMMAND[$name]}"
  ) >"$JOBS_DIR/$name.out" 2>&1 </dev/null &
  JOBS_PID_NAME[$!]=$name
}

# A step's weight, at most every slot.
jobs_clamp_weights() {
  local name
  for name in "${JOBS_NAMES[@]}"; do
    ((JOBS_WEIGHT[$name] > JOBS_MAX_SLOTS)) && JOBS_WEIGHT[$name]=$JOBS_MAX_SLOTS
    ((JOBS_WEIGHT[$name] < 0)) && JOBS_WEIGHT[$name]=0
  done
  return 0
}

# Prints the results of the steps that have ended, in the order they were added, up to the first
# one still waiting or running.
JOBS_PRINTED=0
jobs_print_ready() {
  local name status passed failed text tail
  while ((JOBS_PRINTED < ${#JOBS_NAMES[@]})); do
    name=${JOBS_NAMES[$JOBS_PRINTED]}
    [[ ${JOBS_STATE[$name]} == done ]] || return 0
    while IFS=$'\t' read -r status passed failed text tail; do
      JOBS_SUMMARY+=("$(printf '%-4s %s' "$status" "$text")")
      echo "${JOBS_SUMMARY[-1]}"
      JOBS_PASSED=$((JOBS_PASSED + passed))
      JOBS_FAILED=$((JOBS_FAILED + failed))
      [[ $status == SKIP ]] && JOBS_SKIPPED=$((JOBS_SKIPPED + 1))
      if [[ $status == FAIL && -n $tail && -f $tail ]]; then
        echo "---- end of ${tail#"$JOBS_ROOT/"}"
        tail -n 40 "$tail"
        echo "----"
      fi
    done <"$JOBS_DIR/$name.result"
    JOBS_PRINTED=$((JOBS_PRINTED + 1))
  done
}

jobs_record_for() {  # jobs_record_for NAME STATUS PASSED FAILED TEXT [TAIL_FILE]
  local name=$1
  shift
  JOBS_NAME=$name jobs_record "$@"
}

jobs_run() {
  JOBS_MAX_SLOTS=$1
  jobs_clamp_weights
  local free=$1 name weight finished status order started
  order=("${JOBS_PRIORITY[@]}" "${JOBS_NAMES[@]}")
  for (( ; ; )); do
    # Start what can start: a step that is ready but does not fit holds back those after it, so
    # a build gets its slots as they come free.
    for name in "${JOBS_NAMES[@]}"; do
      [[ ${JOBS_STATE[$name]} == waiting && ${JOBS_WEIGHT[$name]} -eq 0 ]] && jobs_ready "$name" && jobs_start "$name"
    done
    started=1
    while ((started)); do
      started=0
      for name in "${order[@]}"; do
        [[ ${JOBS_STATE[$name]} == waiting ]] || continue
        jobs_ready "$name" || continue
        weight=${JOBS_WEIGHT[$name]}
        ((weight <= free)) || break
        free=$((free - weight))
        jobs_start "$name"
        started=1
        break
      done
    done
    [[ ${#JOBS_PID_NAME[@]} -gt 0 ]] || break
    finished='' status=0
    wait -n -p finished || status=$?
    [[ -n $finished && -n ${JOBS_PID_NAME[$finished]:-} ]] || continue
    name=${JOBS_PID_NAME[$finished]}
    unset "JOBS_PID_NAME[$finished]"
    # A step that failed without a word has failed in a way of its own; one that says nothing
    # and ends well has nothing to report (it made what later steps need).
    if [[ $status -ne 0 && ! -s $JOBS_DIR/$name.result ]]; then
      jobs_record_for "$name" FAIL 0 1 "$name ended with status $status (output: ${JOBS_DIR#"$JOBS_ROOT/"}/$name.out)" \
        "$JOBS_DIR/$name.out"
    fi
    JOBS_STATE[$name]=done
    free=$((free + JOBS_WEIGHT[$name]))
    jobs_print_ready
  done
  jobs_print_ready
}
