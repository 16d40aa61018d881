#!/usr/bin/env python3
"""A job-control shell in miniature for the suspend test: started as the
session leader of a terminal, it runs a program as a foreground job in a
process group of its own (which therefore is not orphaned, so Ctrl-Z stops it),
writes "stopped" to the file descriptor REPORT when the job stops, takes the
terminal back, and on a line "fg" from the descriptor ORDERS gives the
terminal to the job again and continues it. Ends with the job's status.

usage: job_shell.py REPORT ORDERS PROGRAM [ARGUMENTS...]
"""
import os
import signal
import sys

report, orders = int(sys.argv[1]), int(sys.argv[2])
command = sys.argv[3:]
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
terminal = os.open("/dev/tty", os.O_RDWR)
job = os.fork()
if job == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(terminal, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.close(terminal)
    os.execv(command[0], command)
try:
    os.setpgid(job, job)
except OSError:
    pass  # the job did it first
os.tcsetpgrp(terminal, job)
commands = os.fdopen(orders)
while True:
    _, status = os.waitpid(job, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        os.tcsetpgrp(terminal, os.getpgrp())
        os.write(report, b"stopped\n")
        if commands.readline().strip() != "fg":
            os.killpg(job, signal.SIGKILL)
            continue
        os.tcsetpgrp(terminal, job)
        os.killpg(job, signal.SIGCONT)
        continue
    sys.exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))
