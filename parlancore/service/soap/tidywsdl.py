#!/usr/bin/env python3
"""Tidies the service description soapcpp2 writes, so that other SOAP
toolkits read it as the service answers:

- an operation whose answer is a plain string gets a stray wrapper element
  of the response element's own name (and a part naming "-orvanto:..."):
  the wrapper goes, the plain string element stays;
- operations whose answers share a type share one message named after the
  type (htmlToCML would answer textToCMLResponse): every operation gets
  its own request and response messages named after its elements.

Usage: tidywsdl.py IN OUT"""
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read()

# 1. The stray wrappers of string answers.
text = re.sub(r'\s*<!-- operation response element -->\s*<element name="(\w+)">\s*<complexType>'
              r'\s*<sequence>\s*<element ref="orvanto:\1"[^>]*>(?:<!--[^>]*-->)?\s*</sequence>'
              r'\s*</complexType>\s*</element>', '', text)

# 2. One request and one response message per operation.
operations = re.findall(r'<operation name="(\w+)">\s*<documentation>', text)
if not operations:
    operations = sorted(set(re.findall(r'<operation name="(\w+)">', text)))
text = re.sub(r'<message name="[^"]*">.*?</message>\s*', '', text, flags=re.S)
messages = ''.join(
    f'<message name="{op}Request">\n  <part name="Body" element="orvanto:{op}Request"/>\n</message>\n\n'
    f'<message name="{op}Response">\n  <part name="Body" element="orvanto:{op}Response"/>\n</message>\n\n'
    for op in operations)
text = text.replace('<portType', messages + '<portType', 1)


def port_type(match):
    body = match.group(0)
    body = re.sub(r'(<operation name="(\w+)">.*?<input message=")tns:\w+(".*?<output message=")tns:\w+(")',
                  lambda m: f'{m.group(1)}tns:{m.group(2)}Request{m.group(3)}tns:{m.group(2)}Response{m.group(4)}',
                  body, flags=re.S)
    return body


text = re.sub(r'<portType.*?</portType>', port_type, text, flags=re.S)
if '"-orvanto:' in text or not operations:
    sys.exit("tidywsdl: unexpected service description")
open(sys.argv[2], "w", encoding="utf-8").write(text)
