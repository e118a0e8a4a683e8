"""The shipped HAProxy configuration (data/service/haproxy.cfg) for hosts
on this machine: its front on the given port and its servers the given
ports of loopback, everything else as shipped."""
import os
import re


def config_for(source_dir, front_port, host_ports, extra_global=""):
    with open(os.path.join(source_dir, "data", "service", "haproxy.cfg"), encoding="utf-8") as f:
        shipped = f.read()
    lines = []
    for line in shipped.splitlines():
        if re.match(r"\s*server\s", line):
            continue
        if re.match(r"\s*bind\s", line):
            line = "  bind 127.0.0.1:%d" % front_port
        lines.append(line)
        if line.strip() == "global" and extra_global:
            lines.append(extra_global)
    lines += ["  server host%d 127.0.0.1:%d" % (i + 1, port) for i, port in enumerate(host_ports)]
    return "\n".join(lines) + "\n"
