#!/usr/bin/env bash
# arrowplan-cli print: a tiled, multi-page PDF of each view of a plan
# (tests/data/plan60.prt) and of a generated plan of 2,000 works, with no
# display; bad options are refused.
# Usage: print.sh <arrowplan-cli> <tests/data>
. "$(dirname "$0")/lib/clitest.bash"
plan="$data/plan60.prt"

pages() {
    grep -a -c '/Type /Page$' "$1"
}

if ! run print "$plan" "$tmp/probe.pdf" >/dev/null 2>"$tmp/err"; then
    grep -q "cannot print" "$tmp/err" && { echo "built without the Qt library"; exit 0; }
    fail "print: $(cat "$tmp/err")"
fi

# The stored A4 landscape at 100 %: three pages across, two down.
run print "$plan" "$tmp/plan.pdf" >"$tmp/out" 2>"$tmp/err" || fail "plan: $(cat "$tmp/err")"
head -c 4 "$tmp/plan.pdf" | grep -q '%PDF' || fail "plan.pdf is not a PDF"
[ "$(pages "$tmp/plan.pdf")" = 6 ] || fail "plan.pdf has $(pages "$tmp/plan.pdf") pages, not 6"
grep -q "6 pages, 3 across, 2 down" "$tmp/out" || fail "report: $(cat "$tmp/out")"

# A larger sheet and a smaller ratio need fewer pages.
run print "$plan" "$tmp/a3.pdf" --paper a3 --ratio 30 >/dev/null 2>"$tmp/err" || fail "a3: $(cat "$tmp/err")"
[ "$(pages "$tmp/a3.pdf")" = 1 ] || fail "a3.pdf has $(pages "$tmp/a3.pdf") pages, not 1"

for v in network gantt resource logic; do
    run print "$plan" "$tmp/$v.pdf" --view "$v" --portrait >/dev/null 2>"$tmp/err" ||
        fail "$v: $(cat "$tmp/err")"
    [ "$(pages "$tmp/$v.pdf")" -ge 2 ] || fail "$v.pdf has fewer than two pages"
done

# A plan of 2,000 works made through the interchange import (40 parallel
# chains, every seventh work also after its neighbour in the next chain):
# many pages, rows of them, every one written.
awk 'BEGIN {
    n = 2000; chains = 40
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<Project xmlns=\"http://schemas.microsoft.com/project\">"
    print "<Title>生成计划</Title><StartDate>2024-03-04T08:00:00</StartDate>"
    print "<MinutesPerDay>480</MinutesPerDay><Tasks>"
    for (i = 1; i <= n; i++) {
        printf "<Task><UID>%d</UID><ID>%d</ID><Name>工作%d</Name>", i, i, i
        printf "<Duration>PT%dH0M0S</Duration>", 8 * (1 + (i * 7) % 5)
        link = "<PredecessorLink><PredecessorUID>%d</PredecessorUID><Type>1</Type></PredecessorLink>"
        if (i > chains) printf link, i - chains
        if (i > chains && i % 7 == 0 && i % chains != 0) printf link, i - chains + 1
        print "</Task>"
    }
    print "</Tasks></Project>"
}' >"$tmp/big.xml"
run import "$tmp/big.xml" "$tmp/big.prt" >"$tmp/out" 2>"$tmp/err" || fail "import big: $(cat "$tmp/err")"
grep -q "工作 2000 个" "$tmp/out" || fail "import big: $(cat "$tmp/out")"
run print "$tmp/big.prt" "$tmp/big.pdf" >"$tmp/out" 2>"$tmp/err" || fail "big: $(cat "$tmp/err")"
read -r n across down < <(sed -n 's/.*(\([0-9]*\) pages, \([0-9]*\) across, \([0-9]*\) down).*/\1 \2 \3/p' "$tmp/out")
[ "${across:-0}" -ge 2 ] && [ "${down:-0}" -ge 2 ] || fail "big: not tiled both ways: $(cat "$tmp/out")"
[ "$(pages "$tmp/big.pdf")" = "${n:-0}" ] || fail "big.pdf has $(pages "$tmp/big.pdf") pages, not ${n:-?}"

for bad in "--paper B99" "--ratio 0" "--ratio 10,x" "--view tree" "--frobnicate"; do
    # shellcheck disable=SC2086
    run print "$plan" "$tmp/bad.pdf" $bad >/dev/null 2>&1
    [ $? = 2 ] || fail "$bad was not refused as usage"
done
[ -e "$tmp/bad.pdf" ] && fail "a refused command wrote a file"
run print "$data/missing.prt" "$tmp/missing.pdf" >/dev/null 2>&1 && fail "a missing plan printed"

exit $failed
